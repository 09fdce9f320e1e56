#include "QuietAreaWays.h"
#include "SessionBundles.h"
#include "StandinHarness.h"
#include "StandinWire.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/account/AccountArea.h"
#include "app/goals/GoalsArea.h"
#include "base/Clock.h"
#include "fakes/MemorySecretStore.h"
#include "net/APIClient.h"

#include <QAbstractItemModelTester>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The account area on a session bundle alone, without the application model:
// the stand-in's client and stores, the goals area beside it (which writes the
// faces switch), and hooks that stand for the root's sign-out, announcements and talk.
class TestAccountBundle : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<StandinHarness> standin; // the stand-in, its clock and a signed-in client
    std::unique_ptr<DashStores> stores;
    std::unique_ptr<QSettings> defaults;
    std::unique_ptr<GoalsArea> goals;
    std::unique_ptr<AccountArea> account;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QStringList announced;
    QStringList talked;
    QList<bool> signOuts; // each sign-out asked of the root: everywhere or not
    std::optional<QString> signOutSays; // what the root's sign-out answers

    static QCoro::Task<std::optional<QString>> answer(std::optional<QString> said) { co_return said; }
    SessionBundle bundle()
    {
        SessionBundle session = SessionBundles::bundle(*standin, stores.get());
        session.devices = stores->devices.get();
        session.role = stores->role.get();
        return session;
    }
    AccountArea::Ways ways()
    {
        return {
            .personName = [] { return QStringLiteral("Ada Lovelace"); },
            .assistantName = [] { return QStringLiteral("Juniper"); },
            .sessionToken = [this] { return standin->token; },
            .talk = [this](const QString &prefill) { talked << prefill; },
            .announce = [this](const QString &text) { announced << text; },
            .signOut =
                [this](bool everywhere) {
                    signOuts << everywhere;
                    return answer(signOutSays);
                },
        };
    }
    void loadDevices()
    {
        account->reload();
        QVERIFY(settleUntil([&] { return account->devicesLoaded() && account->roleLoaded(); }));
    }
    int revokes() { return countRequests(*standin->server, QStringLiteral("/api/dash/device-revoke")); }
    bool standinLists(const QString &deviceId)
    {
        for (const StandinDevice &device : standin->state().devices())
            if (device.id == deviceId)
                return true;
        return false;
    }

private Q_SLOTS:
    void init()
    {
        standin = std::make_unique<StandinHarness>();
        stores = SessionBundles::stores(*standin);
        defaults = std::make_unique<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        goals = std::make_unique<GoalsArea>(standin->clock.get(), QuietAreaWays::goals());
        // As the root hands it: the same defaults the account area keeps its switches in.
        SessionBundle forGoals = SessionBundles::bundle(*standin, stores.get(), defaults.get());
        forGoals.goals = stores->goals.get();
        goals->beginSession(std::move(forGoals));
        account = std::make_unique<AccountArea>(goals.get(), defaults.get(),
                                                PersonTokenStore(std::make_shared<MemorySecretStore>()),
                                                standin->baseUrl(), ways());
        tester = std::make_unique<QAbstractItemModelTester>(account->devices(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        account->beginSession(bundle());
    }
    void cleanup()
    {
        tester.reset();
        account.reset();
        goals.reset();
        defaults.reset();
        stores.reset();
        standin.reset();
        announced.clear();
        talked.clear();
        signOuts.clear();
        signOutSays.reset();
    }

    void aReloadFillsTheDevicesTheRoleAndTheTrustLine()
    {
        QVERIFY(account->signedIn());
        QVERIFY(!account->devicesLoaded());
        QCOMPARE(account->devices()->count(), 0);
        loadDevices();
        QCOMPARE(account->devices()->count(), standin->state().devices().size());
        // The harness signs in as the laptop's seat.
        const auto detail = [&](const QString &id) {
            return account->devices()->get(account->devices()->indexOf(id)).value(QStringLiteral("detail")).toString();
        };
        QCOMPARE(detail(QStringLiteral("dev-mac1")), QStringLiteral("This device"));
        QCOMPARE(detail(QStringLiteral("dev-iph1")), QStringLiteral("Last used 2 hours ago"));
        QVERIFY(account->hasRole());
        QCOMPARE(account->roleLabel(), QStringLiteral("Inbox at zero"));
        QVERIFY(settleUntil([&] { return !account->trustSummary().isEmpty(); }));
        QVERIFY(account->trustSummary().endsWith(QStringLiteral(" tests passed")));
        // The names are the session's, through the bundle.
        QCOMPARE(account->personName(), QStringLiteral("Ada Lovelace"));
        QCOMPARE(account->identityLine(), QStringLiteral("Juniper is your Zurur iv Adoze."));
        account->askForOneJob();
        QCOMPARE(talked.size(), 1);
        QVERIFY(!talked.first().isEmpty());
    }

    void revokingADeviceReachesTheStandin()
    {
        loadDevices();
        const int before = account->devices()->count();
        account->revokeDevice(QStringLiteral("dev-iph1"));
        QCOMPARE(account->revokingIds(), QStringList{QStringLiteral("dev-iph1")});
        QVERIFY(settleUntil([&] { return account->revokingIds().isEmpty(); }));
        QCOMPARE(revokes(), 1);
        QVERIFY(!standinLists(QStringLiteral("dev-iph1")));
        QCOMPARE(account->deviceNote(), QString());
        QCOMPARE(account->devices()->count(), before - 1);
        QCOMPARE(account->devices()->indexOf(QStringLiteral("dev-iph1")), -1);
        QCOMPARE(announced, QStringList{QStringLiteral("Signed out Ada's iPhone.")});

        // The root's lock, handed in with the frame, refuses the next one.
        AccountArea::Frame frame = account->frame();
        frame.locked = true;
        account->setFrame(frame);
        account->revokeDevice(QStringLiteral("dev-mac1"));
        QVERIFY(account->revokingIds().isEmpty());
        QCOMPARE(revokes(), 1);
        QVERIFY(standinLists(QStringLiteral("dev-mac1")));
    }

    void signingOutAsksTheRootAndTheEndEmptiesTheArea()
    {
        loadDevices();
        DevicesListModel *const list = account->devices();
        QVERIFY(list->count() > 0);

        // A refusal stays on the page and is said aloud.
        signOutSays = QStringLiteral("Busy.");
        account->signOut(true);
        QVERIFY(settleUntil([&] { return !account->signOutProblem().isEmpty(); }));
        QCOMPARE(signOuts, QList<bool>{true});
        QCOMPARE(account->signOutProblem(), QStringLiteral("Busy."));
        QCOMPARE(announced, QStringList{QStringLiteral("Busy.")});

        signOutSays.reset();
        account->signOut(false);
        QVERIFY(settleUntil([&] { return account->signOutProblem().isEmpty(); }));
        QCOMPARE(signOuts, (QList<bool>{true, false}));

        // The root takes the bundle back once it signed out.
        QSignalSpy session(account.get(), &AccountArea::sessionChanged);
        account->endSession();
        QVERIFY(session.size() >= 1);
        QVERIFY(!account->signedIn());
        QCOMPARE(account->devices(), list);
        QCOMPARE(list->count(), 0);
        QVERIFY(!account->devicesLoaded());
        QVERIFY(!account->roleLoaded());
        QCOMPARE(account->personName(), QString());
        QCOMPARE(account->identityName(), QStringLiteral("Signed in"));
        QCOMPARE(account->trustSummary(), QString());
        // Nothing is left to sign out or revoke, and nobody is asked.
        account->signOut(false);
        account->revokeDevice(QStringLiteral("dev-mac1"));
        QCoreApplication::processEvents();
        QCOMPARE(signOuts.size(), 2);
        QCOMPARE(revokes(), 0);

        // The next session fills the same list.
        account->beginSession(bundle());
        loadDevices();
        QCOMPARE(account->devices(), list);
        QVERIFY(list->count() > 0);
    }

    // What the page shows of the window comes from the root's frame; what it
    // asks of the root goes out as signals, signed out too.
    void theFrameComesInAndTheAsksGoOut()
    {
        account->endSession();
        QSignalSpy scale(account.get(), &AccountArea::textScaleChanged);
        QSignalSpy lock(account.get(), &AccountArea::lockChanged);
        QSignalSpy sizes(account.get(), &AccountArea::textSizeWanted);
        QSignalSpy sheets(account.get(), &AccountArea::sheetWanted);
        AccountArea::Frame frame;
        frame.textScale = 1.3;
        frame.canGrowText = false;
        frame.lockAvailable = true;
        frame.lockName = QStringLiteral("your password");
        account->setFrame(frame);
        QCOMPARE(account->textScale(), 1.3);
        QVERIFY(!account->canGrowText());
        QVERIFY(account->lockAvailable());
        QCOMPARE(scale.size(), 1);
        QCOMPARE(lock.size(), 1);
        account->setFrame(frame);
        QCOMPARE(scale.size(), 1); // the same frame again moves nothing
        QCOMPARE(lock.size(), 1);

        account->biggerText();
        account->smallerText();
        account->actualTextSize();
        QCOMPARE(sizes.size(), 3);
        QCOMPARE(sizes.at(0).first().toInt(), 1);
        QCOMPARE(sizes.at(1).first().toInt(), -1);
        QCOMPARE(sizes.at(2).first().toInt(), 0);
        account->openLearned();
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets.first().first().value<HomeSheet::Kind>(), HomeSheet::Kind::Learned);
        frame.locked = true;
        account->setFrame(frame);
        account->openRules();
        QCOMPARE(sheets.size(), 1);

        QVERIFY(account->celebrationsOn());
        account->setCelebrationsOn(false);
        QCOMPARE(defaults->value(AccountArea::celebrationsKey).toBool(), false);
        QVERIFY(!account->celebrationsOn());
    }

    // The goals area writes the faces switch for the account page and reads
    // the celebrations switch the page sets.
    void theSwitchesReachTheGoalsArea()
    {
        QVERIFY(awaitTask(stores->crew->refresh(true)));
        QVERIFY(account->facesOn());
        account->setFaces(false);
        QVERIFY(account->facesBusy());
        QVERIFY(settleUntil([&] { return !account->facesBusy(); }));
        QCOMPARE(account->facesProblem(), QString());
        // The goals area read the home again after its write.
        QVERIFY(!account->facesOn());

        for (const bool on : {true, false, true}) {
            account->setCelebrationsOn(on);
            QCOMPARE(goals->celebrationsOn(), on);
        }
    }

    // The update chip shows while a version is offered or installing, never once put off.
    void theUpdateChipFollowsThePrompt()
    {
        const struct
        {
            UpdatePrompt prompt;
            bool shown, installing;
            QString detail;
        } cases[] = {
            {UpdatePrompt::available("2.0"), true, false, QStringLiteral("Version 2.0")},
            {UpdatePrompt::installing("2.0"), true, true, QStringLiteral("Vezaru will restart when it is ready.")},
            {UpdatePrompt::dismissed("2.0"), false, false, QString()},
            {UpdatePrompt::none(), false, false, QString()},
        };
        QSignalSpy changed(account.get(), &AccountArea::updateChanged);
        for (const auto &c : cases) {
            AccountArea::Frame frame = account->frame();
            frame.update = c.prompt;
            account->setFrame(frame);
            QCOMPARE(account->updateShown(), c.shown);
            QCOMPARE(account->updateInstalling(), c.installing);
            QCOMPARE(account->updateDetail(), c.detail);
        }
        QCOMPARE(changed.size(), 4);
    }
};

VEZARU_TEST_MAIN(TestAccountBundle)
#include "tst_accountbundle.moc"
