#include "AppModelFixture.h"
#include "SleepWatch.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "fakes/FakeOwnerAuth.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/_3test");

// logind's manager as far as the watch asks it: which session this process is in.
class FakeLogind : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public Q_SLOTS:
    QDBusObjectPath GetSessionByPID(uint) { return QDBusObjectPath(sessionPath); }
};

// Sleep, a locked session and the screen saver lock the window; waking
// refreshes. logind is played on the private test bus under its real name.
class TestSleepWatch : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeOwnerAuth> auth;
    std::unique_ptr<AppModelFixture> f;
    std::unique_ptr<FakeLogind> logind;
    std::optional<QDBusConnection> fakeBus;

    bool emitOnFakeBus(const QString &path, const QString &interface, const QString &name, const QVariantList &args)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
        signal.setArguments(args);
        return fakeBus->send(signal);
    }

private Q_SLOTS:
    void init()
    {
        auth = std::make_unique<FakeOwnerAuth>();
        f = std::make_unique<AppModelFixture>();
        f->ownerAuth = auth.get();
        f->rebuild();
        f->signIn();
        // A connection of its own, as logind and the screen saver are other processes.
        fakeBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-logind"));
        QVERIFY(fakeBus->isConnected());
        logind = std::make_unique<FakeLogind>();
        QVERIFY(fakeBus->registerObject(SleepWatch::logindPath, logind.get(), QDBusConnection::ExportAllSlots));
        for (const QString &name : {SleepWatch::logindService, QStringLiteral("org.freedesktop.ScreenSaver")})
            QVERIFY2(fakeBus->registerService(name), qPrintable(fakeBus->lastError().message()));
    }
    void cleanup()
    {
        fakeBus->unregisterService(SleepWatch::logindService);
        fakeBus->unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        fakeBus->unregisterObject(SleepWatch::logindPath);
        fakeBus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
        logind.reset();
        f.reset();
        auth.reset();
    }

    void locks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantList>("args");
        QTest::newRow("going to sleep") << SleepWatch::logindPath << SleepWatch::managerInterface << "PrepareForSleep"
                                        << QVariantList{true};
        QTest::newRow("session locked") << sessionPath << SleepWatch::sessionInterface << "Lock" << QVariantList{};
        QTest::newRow("screen saver on") << "/org/freedesktop/ScreenSaver"
                                         << "org.freedesktop.ScreenSaver"
                                         << "ActiveChanged" << QVariantList{true};
    }
    void locks()
    {
        QFETCH(QString, path);
        QFETCH(QString, interface);
        QFETCH(QString, name);
        QFETCH(QVariantList, args);
        const QDBusConnection bus = QDBusConnection::sessionBus();
        SleepWatch watch(f->model.get(), bus, bus);
        QSignalSpy known(&watch, &SleepWatch::sessionKnown);
        QVERIFY(!f->model->locked());
        // The watch asks logind for this process's session before it listens for Lock.
        QVERIFY(known.wait());
        QVERIFY(emitOnFakeBus(path, interface, name, args));
        QTRY_VERIFY(f->model->locked());
    }

    void signalsFromAnyoneElseOrTheWrongWayChangeNothing()
    {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        SleepWatch watch(f->model.get(), bus, bus);
        QSignalSpy known(&watch, &SleepWatch::sessionKnown);
        QVERIFY(known.wait());
        // Another session's Lock, the screen saver going off, and waking.
        QVERIFY(emitOnFakeBus(QStringLiteral("/org/freedesktop/login1/session/other"), SleepWatch::sessionInterface,
                              QStringLiteral("Lock"), {}));
        QVERIFY(emitOnFakeBus(QStringLiteral("/org/freedesktop/ScreenSaver"),
                              QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"), {false}));
        f->server->clearRequestLog();
        QVERIFY(emitOnFakeBus(SleepWatch::logindPath, SleepWatch::managerInterface, QStringLiteral("PrepareForSleep"),
                              {false}));
        // Waking refreshes: requests reach the service, and that comes after the others.
        QTRY_VERIFY(!f->server->requestLog().isEmpty());
        QVERIFY(!f->model->locked());
    }
};

} // namespace

VEZARU_TEST_MAIN(TestSleepWatch)
#include "tst_sleepwatch.moc"
