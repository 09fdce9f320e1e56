#include "APIClient.h"
#include "Clock.h"
#include "SignInLink.h"
#include "SignInRoutes.h"
#include "StandinServer.h"
#include "TaskWait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

// The stand-in's sign-in routes on their own: what the client tests do not reach.
class TestSignInRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualClock> m_clock;
    // Holds a raw pointer to m_clock. Members are destroyed in reverse order, so keep this one
    // declared after the clock.
    std::unique_ptr<StandinServer> m_server;

    std::shared_ptr<APIClient> client(const QString &token = {}) const
    {
        return std::make_shared<APIClient>(m_server->baseUrl(), [token] { return token; });
    }
    APIResult<JSONValue> post(const QString &path, const JSONValue::Object &body, const QString &token = {})
    {
        // The temporary client lives until the end of this statement, so it outlasts the wait for
        // its own task.
        return awaitTask(client(token)->post(path, body));
    }
    // The Location the Google page answers with, without following it.
    QByteArray googlePage(const QString &query)
    {
        QNetworkAccessManager nam;
        QNetworkRequest request(m_server->baseUrl().resolved(QUrl(QStringLiteral("/auth/google/start?") + query)));
        // The answer points at a custom scheme that the network manager cannot fetch, so the
        // redirect is left unfollowed and its Location stays readable.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply(nam.get(request));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        // A reply that finished before the spy was attached would never trigger it, hence the
        // check first. QVERIFY does a bare return, which a function with a result cannot use, so a
        // timeout aborts.
        if (!reply->isFinished() && !finished.wait(5000))
            qFatal("no answer from the stand-in");
        return reply->rawHeader("Location");
    }

private Q_SLOTS:
    void init()
    {
        m_clock = std::make_unique<ManualClock>();
        m_server = std::make_unique<StandinServer>(m_clock.get());
        QVERIFY(m_server->listen());
    }
    void cleanup()
    {
        m_server.reset();
        m_clock.reset();
    }

    void linksExpireAndRequestsAreLimited()
    {
        const QString email = m_server->state().account().email;
        QVERIFY(post("/auth/request", {{"email", email}, {"native", 1}}));
        const auto code = SignInLink::parse(QUrl(*SignInRoutes::lastMailedLink(*m_server)));
        QVERIFY(code);
        // Sixteen minutes outlive the mailed link, so a well-formed code is refused as expired.
        m_clock->advance(16 * 60);
        const auto late = post("/auth/device", {{"k", *code}, {"name", "Mac"}, {"platform", "macos"}});
        QCOMPARE(late.error().reason(), QStringLiteral("expired"));

        // Five requests for another address use up the allowance, and the sixth is refused
        // although it names a different one: the limit is shared between addresses. 61 seconds
        // later requests pass again.
        for (int i = 0; i < 5; ++i)
            QVERIFY(post("/auth/request", {{"email", "someone@example.com"}, {"native", 1}}));
        QCOMPARE(post("/auth/request", {{"email", email}, {"native", 1}}).error(), APIError::rateLimited());
        m_clock->advance(61);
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
        QCOMPARE(post("/auth/google/app-start", {{"challenge", "short"}}).error().reason(), QStringLiteral("challenge"));
    }

    void revokeOneDevice()
    {
        const QString seat = m_server->state().seededSeatToken();
        const auto other = m_server->state().addDevice(QStringLiteral("Phone"), QStringLiteral("ios"));
        QVERIFY(post("/api/dash/device-revoke", {{"id", other.device.id}}, seat));
        // An empty id means the revoked token no longer leads to a device.
        QCOMPARE(m_server->state().deviceForSeatToken(other.token), QString());
        QCOMPARE(post("/api/dash/device-revoke", {{"id", other.device.id}}, seat).error().reason(),
                 QStringLiteral("not-found"));
        // Text in "all" is refused outright and must not count as a yes, which would sign devices
        // out.
        QCOMPARE(post("/api/dash/device-revoke", {{"all", "yes"}}, seat).error().reason(), QStringLiteral("bad-request"));
        QVERIFY(!m_server->state().deviceForSeatToken(seat).isEmpty()); // the caller is still signed in
    }
};

QTEST_GUILESS_MAIN(TestSignInRoutes)
#include "tst_signinroutes.moc"
