#include "SignInRoutes.h"
#include "StandinHarness.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "net/APIClient.h"
#include "session/SignInLink.h"

#include <QSignalSpy>
#include <QTest>

// The stand-in's sign-in routes on their own: what the client tests do not reach.
class TestSignInRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;

    std::shared_ptr<APIClient> client(const QString &token = {}) const
    {
        return std::make_shared<APIClient>(h->baseUrl(), [token] { return token; });
    }
    APIResult<JSONValue> post(const QString &path, const JSONValue::Object &body, const QString &token = {})
    {
        return awaitTask(client(token)->post(path, body));
    }
    // The Location the Google page answers with, without following it.
    QByteArray googlePage(const QString &query)
    {
        return redirectLocation(h->baseUrl().resolved(QUrl(QStringLiteral("/auth/google/start?") + query)));
    }

private Q_SLOTS:
    void init() { h = std::make_unique<StandinHarness>(); }
    void cleanup() { h.reset(); }

    void linksExpireAndRequestsAreLimited()
    {
        const QString email = h->state().account().email;
        QVERIFY(post("/auth/request", {{"email", email}, {"native", 1}}));
        const auto code = SignInLink::parse(QUrl(*SignInRoutes::lastMailedLink(*h->server)));
        QVERIFY(code);
        h->clock->advance(16 * 60);
        const auto late = post("/auth/device", {{"k", *code}, {"name", "Mac"}, {"platform", "macos"}});
        QCOMPARE(late.error().reason(), QStringLiteral("expired"));

        for (int i = 0; i < 5; ++i)
            QVERIFY(post("/auth/request", {{"email", "someone@example.com"}, {"native", 1}}));
        QCOMPARE(post("/auth/request", {{"email", email}, {"native", 1}}).error(), APIError::rateLimited());
        h->clock->advance(61);
        QVERIFY(post("/auth/request", {{"email", email}, {"native", 1}}));
        QCOMPARE(post("/auth/request", {{"email", "not an address"}}).error().reason(), QStringLiteral("bad-email"));
    }

    // The stand-in mails nothing: a person running it by hand finds the link it
    // would have mailed on a local page (and its console prints each one).
    void mailedLinksShowOnALocalPage()
    {
        const QString email = h->state().account().email;
        const auto page = [&](const QString &to, const StandinHarness::Headers &headers = {}) {
            return h->call("GET", QStringLiteral("/dev/mail?to=") + QString::fromLatin1(QUrl::toPercentEncoding(to)),
                           {}, {}, headers);
        };
        const WireAnswer none = page(email);
        QCOMPARE(none.status, 200);
        QVERIFY(none.headers.value("content-type").startsWith("text/html"));
        QVERIFY(none.body.contains("Nothing was mailed"));

        QSignalSpy mailed(h->server.get(), &StandinServer::linkMailed);
        QVERIFY(post("/auth/request", {{"email", email}, {"native", 1}}));
        QVERIFY(post("/auth/request", {{"email", email}, {"native", 1}}));
        QCOMPARE(mailed.count(), 2);
        const QString latest = *SignInRoutes::lastMailedLink(*h->server);
        QCOMPARE(mailed.last().at(0).toString(), email);
        QCOMPARE(mailed.last().at(1).toString(), latest);
        const QString earlier = mailed.first().at(1).toString();
        QVERIFY(earlier != latest);

        // The latest link for the address, as text to copy and as a link; the
        // address matches whatever its case.
        const WireAnswer shown = page(email.toUpper());
        QCOMPARE(shown.status, 200);
        QVERIFY2(shown.body.contains(QStringLiteral("href=\"%1\"").arg(latest).toUtf8()), shown.body.constData());
        QVERIFY(!shown.body.contains(earlier.toUtf8()));
        // The link from the page signs in.
        const auto code = SignInLink::parse(QUrl(latest));
        QVERIFY(code);
        QVERIFY(post("/auth/device", {{"k", *code}, {"name", "Mac"}, {"platform", "macos"}}));

        // Another address got nothing; what was asked for is shown as text only.
        const WireAnswer other = page(QStringLiteral("<b>x</b>@example.com"));
        QCOMPARE(other.status, 200);
        QVERIFY(other.body.contains("&lt;b&gt;x&lt;/b&gt;@example.com"));
        QVERIFY(!other.body.contains("<b>x"));
        QVERIFY(!other.body.contains(latest.toUtf8()));
        QCOMPARE(page(QString()).status, 400);

        // A page reached under another host name (a rebound name of this
        // machine) shows nothing.
        const WireAnswer rebound = page(email, {{"Host", "evil.example"}});
        QCOMPARE(rebound.status, 403);
        QVERIFY(!rebound.body.contains(latest.toUtf8()));
    }

    void googlePageSendsTheBrowserBack()
    {
        const auto start = post("/auth/google/app-start", {{"challenge", QString(43, 'a')}});
        QVERIFY(start);
        const QUrl page(*(*start)["url"]->stringValue());
        const QByteArray back = googlePage(page.query());
        QVERIFY2(back.startsWith("vezaru://signin?code="), back.constData());
        // A ticket is good once.
        QCOMPARE(googlePage(page.query()), QByteArray("vezaru://signin?error=expired"));
        QCOMPARE(post("/auth/google/app-start", {{"challenge", "short"}}).error().reason(),
                 QStringLiteral("challenge"));
    }

    void revokeOneDevice()
    {
        const QString seat = h->state().seededSeatToken();
        const auto other = h->state().addDevice(QStringLiteral("Phone"), QStringLiteral("ios"));
        QVERIFY(post("/api/dash/device-revoke", {{"id", other.device.id}}, seat));
        QCOMPARE(h->state().deviceForSeatToken(other.token), QString());
        QCOMPARE(post("/api/dash/device-revoke", {{"id", other.device.id}}, seat).error().reason(),
                 QStringLiteral("not-found"));
        QCOMPARE(post("/api/dash/device-revoke", {{"all", "yes"}}, seat).error().reason(),
                 QStringLiteral("bad-request"));
        QVERIFY(!h->state().deviceForSeatToken(seat).isEmpty()); // the caller is still signed in
    }
};

VEZARU_TEST_MAIN(TestSignInRoutes)
#include "tst_signinroutes.moc"
