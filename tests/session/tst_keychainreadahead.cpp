#include "MissingDependency.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "TestPrinting.h"
#include "session/KeychainSecretStore.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

// The process's one read ahead: a process of its own, as at a real start.
class TestKeychainReadAhead : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theFirstPrefetchTakesTheReadAhead()
    {
        const auto bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || !bus.interface()
            || !bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value())
            VEZARU_SKIP_MISSING("a Secret Service on the session bus (./test starts one)");
        const QString service = QStringLiteral("app.vezaru.mac.test.ahead.%1").arg(QCoreApplication::applicationPid());
        const QString key = QStringLiteral("session.v1");
        const QByteArray saved("\x00\x01{\"token\":\"t\"}\n\xff", 17);
        {
            KeychainSecretStore writer(service);
            QVERIFY(awaitTask(writer.write(key, saved)));
        }
        KeychainSecretStore::preloadClient(service, key);
        // Keychain jobs wait for the preload to end, so this answer says the read ahead is over.
        KeychainSecretStore other(service);
        QCOMPARE(awaitTask(other.read(QStringLiteral("other.v1"))), std::optional<QByteArray>());

        KeychainSecretStore store(service);
        store.prefetch(key);
        auto reading = store.read(key);
        // Settled by the read ahead, before any keychain job could have answered.
        QVERIFY(reading.isReady());
        QCOMPARE(awaitTask(reading), std::optional<QByteArray>(saved));

        // Only once: the next prefetch asks the keychain, which agrees.
        KeychainSecretStore again(service);
        again.prefetch(key);
        auto second = again.read(key);
        QVERIFY(!second.isReady());
        QCOMPARE(awaitTask(second), std::optional<QByteArray>(saved));
        awaitTask(store.remove(key));
    }
};

VEZARU_TEST_MAIN(TestKeychainReadAhead)
#include "tst_keychainreadahead.moc"
