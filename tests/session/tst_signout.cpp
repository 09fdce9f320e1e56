#include "StandinHarness.h"
#include "TaskWait.h"
#include "TestHttpServer.h"
#include "TestMain.h"
#include "TestPrinting.h"
#include "fakes/MemorySecretStore.h"
#include "session/KeychainSecretStore.h"
#include "session/SignOut.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

namespace {

// A port nothing listens on: every call there cannot reach the service.
const QString unreachableBase = QStringLiteral("http://127.0.0.1:1");

Session sessionAt(const QString &baseURL, const QString &token = QStringLiteral("d1.c.dev.x"))
{
    return {token, "c", "", "", "", "dev", baseURL};
}

// Asks whether some process owns the secrets name on the session bus right now. The connection is
// checked before its interface is used, and a failed query reads as false, so a machine without a
// bus falls back to the in-memory store.
bool secretServiceRunning()
{
    const auto bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

} // namespace

namespace SignOut {
// Sits in the namespace of Result so that QCOMPARE finds it by argument-dependent lookup and can
// print both results when they differ. The returned text is allocated by QTest::toString and freed
// by the test library.
char *toString(const Result &result)
{
    return QTest::toString(QStringLiteral("%1 \"%2\"").arg(int(result.kind)).arg(result.message));
}
} // namespace SignOut

class TestSignOut : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandinHarness> m_standin;
    std::unique_ptr<TestHttpServer> m_http;

    QString httpBase() const { return m_http->baseUrl().toString(); }

private Q_SLOTS:
    void init()
    {
        m_standin = std::make_unique<StandinHarness>();
        m_http = std::make_unique<TestHttpServer>();
        // When this check fails, Qt Test skips the test function, so no test runs against a server
        // that is not listening.
        QVERIFY(m_http->listen());
    }
    void cleanup()
    {
        m_standin.reset();
        m_http.reset();
    }

    void logoutEndsTheSeatToken()
    {
        const QString token = m_standin->state().seededSeatToken();
        const QString base = m_standin->baseUrl().toString();
        const int devices = int(m_standin->state().devices().size());
        QCOMPARE(awaitTask(SignOut::logout(token, base)), SignOut::Result::of(SignOut::Result::Kind::Done));
        QCOMPARE(int(m_standin->state().devices().size()), devices - 1);
        // The first call took the device away, so the same token is now unknown to the service.
        // That is reported as its own kind and not as a failure.
        QCOMPARE(awaitTask(SignOut::logout(token, base)), SignOut::Result::of(SignOut::Result::Kind::AlreadySignedOut));
    }

    // A 200 and a 401 both show that the token is dead, so nothing is queued. After a 503, a 429
    // or no answer it may still work, so it has to be kept for a retry.
    void runQueuesWhatMayStillBeValid_data()
    {
        QTest::addColumn<int>("status"); // 0: unreachable
        QTest::addColumn<SignOut::Result>("result");
        QTest::addColumn<bool>("queued");
        using R = SignOut::Result;
        QTest::newRow("200") << 200 << R::of(R::Kind::Done) << false;
        QTest::newRow("401") << 401 << R::of(R::Kind::AlreadySignedOut) << false;
        QTest::newRow("503") << 503 << R::failed("The service had a problem on its side.") << true;
        QTest::newRow("429") << 429 << R::failed("Going a little fast. Trying again in a moment.") << true;
        QTest::newRow("unreachable") << 0 << R::of(R::Kind::Unreachable) << true;
    }
    void runQueuesWhatMayStillBeValid()
    {
        QFETCH(int, status);
        QFETCH(SignOut::Result, result);
        QFETCH(bool, queued);
        m_http->route("/auth/logout", TestHttpServer::Response::json(status, "{}"));
        auto memory = std::make_shared<MemorySecretStore>();
        SessionStore store(memory);
        const Session session = sessionAt(status ? httpBase() : unreachableBase);
        QCOMPARE(awaitTask(SignOut::run(session, store)), result);
        // An entry holds the base address beside the token, because a retry has to reach the
        // service that issued it.
        const QList<PendingLogout> expected
            = queued ? QList<PendingLogout>{{session.token, session.baseURL}} : QList<PendingLogout>{};
        QCOMPARE(awaitTask(store.pendingLogouts()), expected);
        // In the unreachable row nothing arrived at m_http, and constLast() must not be called on
        // an empty list.
        if (status) {
            const auto &request = m_http->requests().constLast();
            QCOMPARE(request.method, QByteArray("POST"));
            QCOMPARE(request.body, QByteArray("{}"));
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer ") + session.token.toUtf8());
        }
    }

    // With an empty base address, logout() and run() count as done, while revokeAllDevices() fails
    // with an empty message.
    void baseURLThatIsNoURL()
    {
        const Session session = sessionAt(QString());
        QCOMPARE(awaitTask(SignOut::logout(session.token, session.baseURL)),
                 SignOut::Result::of(SignOut::Result::Kind::Done));
        QCOMPARE(awaitTask(SignOut::revokeAllDevices(session)), SignOut::Result::failed(QString()));
        auto memory = std::make_shared<MemorySecretStore>();
        QCOMPARE(awaitTask(SignOut::run(session, SessionStore(memory))),
                 SignOut::Result::of(SignOut::Result::Kind::Done));
        // Nothing at all was written to the store, not even an empty queue.
        QVERIFY(memory->keys().isEmpty());
    }

    void revokeAllDevices()
    {
        const Session session = sessionAt(m_standin->baseUrl().toString(), m_standin->state().seededSeatToken());
        QCOMPARE(awaitTask(SignOut::revokeAllDevices(session)), SignOut::Result::of(SignOut::Result::Kind::Done));
        // Revoking every device includes the one that asked, which is why the same call afterwards
        // finds its token already signed out.
        QVERIFY(m_standin->state().devices().isEmpty());
        QCOMPARE(awaitTask(SignOut::revokeAllDevices(session)),
                 SignOut::Result::of(SignOut::Result::Kind::AlreadySignedOut));

        m_http->route("/api/dash/device-revoke", TestHttpServer::Response::json(500, "{}"));
        QCOMPARE(awaitTask(SignOut::revokeAllDevices(sessionAt(httpBase()))),
                 SignOut::Result::failed("The service had a problem on its side."));
        QCOMPARE(m_http->requests().constLast().body, QByteArray("{\"all\":true}"));
        QCOMPARE(awaitTask(SignOut::revokeAllDevices(sessionAt(unreachableBase))),
                 SignOut::Result::of(SignOut::Result::Kind::Unreachable));
    }

    void retryKeepsOnlyWhatStillFails()
    {
        m_http->route("/auth/logout", TestHttpServer::Response::json(200, "{}"));
        auto memory = std::make_shared<MemorySecretStore>();
        SessionStore store(memory);
        // Of the three, "a" and "c" get a 200 and leave the queue, while "b" cannot be reached and
        // stays. The server therefore sees two requests.
        awaitTask(store.savePendingLogouts({{"a", httpBase()}, {"b", unreachableBase}, {"c", httpBase()}}));
        awaitTask(SignOut::retryPending(store));
        QCOMPARE(awaitTask(store.pendingLogouts()), QList<PendingLogout>({{"b", unreachableBase}}));
        QCOMPARE(m_http->requestCount(), 2);

        awaitTask(store.savePendingLogouts({{"a", httpBase()}, {"c", httpBase()}}));
        awaitTask(SignOut::retryPending(store));
        // Once every entry has gone through, the key itself is gone from the store instead of
        // holding an empty list.
        QCOMPARE(memory->peek(SessionStore::pendingKey), std::optional<QByteArray>());
    }

    void logoutQueuedDuringARetryStays()
    {
        // The retry's logout is held until a sign-out has queued another token.
        m_http->route("/auth/logout", TestHttpServer::Response::json(503, "{}").holdHead());
        auto memory = std::make_shared<MemorySecretStore>();
        SessionStore store(memory);
        awaitTask(store.savePendingLogouts({{"old", httpBase()}}));
        auto retry = SignOut::retryPending(store);
        // Waits until the retry's request has arrived, which puts the retry in the middle of its
        // work. Without this, "new" might be queued before the retry read the list, and the test
        // would prove nothing.
        QVERIFY(QTest::qWaitFor([&] { return m_http->requestCount() == 1; }, 5000));
        awaitTask(SignOut::run(sessionAt(unreachableBase, "new"), store));
        // Has to come before waiting for the retry, whose request is still being held.
        m_http->release();
        awaitTask(retry);
        // The 503 keeps "old", and "new" follows it. A retry that wrote back just the list it had
        // started with would lose "new".
        QCOMPARE(awaitTask(store.pendingLogouts()),
                 QList<PendingLogout>({{"old", httpBase()}, {"new", unreachableBase}}));
    }

    void queueSurvivesARestart()
    {
        // Seven sign-outs while offline, one of them twice, over the real keychain
        // when there is one: a new store after "restart" finds the newest five, once each.
        SecretStorePtr secrets = std::make_shared<MemorySecretStore>();
        // The process id gives each run its own keychain service name, so test entries do not mix
        // with those of another run.
        const QString service
            = QStringLiteral("app.vezaru.mac.test.signout.%1").arg(QCoreApplication::applicationPid());
        if (secretServiceRunning())
            secrets = std::make_shared<KeychainSecretStore>(service);
        {
            // The inner block ends this store's life before the next one is made, so what the
            // second store finds must have come through the shared secrets.
            SessionStore before(secrets);
            for (const char *token : {"t1", "t2", "t3", "t4", "t5", "t3", "t6", "t7"})
                QCOMPARE(awaitTask(SignOut::run(sessionAt(unreachableBase, token), before)).kind,
                         SignOut::Result::Kind::Unreachable);
        }
        SessionStore after(secrets);
        // Signing out with t3 again moves it behind t5, giving t1, t2, t4, t5, t3, t6, t7 in all.
        // The newest five of these start at t4.
        QCOMPARE(awaitTask(after.pendingLogouts()),
                 QList<PendingLogout>({{"t4", unreachableBase},
                                       {"t5", unreachableBase},
                                       {"t3", unreachableBase},
                                       {"t6", unreachableBase},
                                       {"t7", unreachableBase}}));
        // Empties the queue, so that a run over the real keychain does not leave the test tokens
        // in it.
        awaitTask(after.savePendingLogouts({}));
    }
};

VEZARU_TEST_MAIN(TestSignOut)
#include "tst_signout.moc"
