#include "SignInRoutes.h"
#include "StandinHarness.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "net/APIClient.h"
#include "session/SignInLink.h"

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
