#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/AccountArea.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The account page as the views see it: who is in, the one job, the devices
// list that follows the session, signing out and deleting.
class TestAccountArea : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    std::unique_ptr<QAbstractItemModelTester> tester;
    AccountArea &account() { return *f->model->account(); }
    DevicesListModel &devices() { return *account().devices(); }

    void loadDevices()
    {
        account().reload();
        QVERIFY(settleUntil([&] { return account().devicesLoaded() && account().roleLoaded(); }));
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        tester = std::make_unique<QAbstractItemModelTester>(account().devices(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        f->signIn();
    }
    void cleanup()
    {
        tester.reset();
        f.reset();
    }

    void theDevicesShowWhenLastUsed_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("detail");
        QTest::newRow("laptop") << "dev-mac1"
                                << "Ada's MacBook Pro"
                                << "Last used 20 minutes ago";
        QTest::newRow("phone") << "dev-iph1"
                               << "Ada's iPhone"
                               << "Last used 2 hours ago";
        QTest::newRow("this one") << ""
                                  << ""
                                  << "This device";
    }
    void theDevicesShowWhenLastUsed()
    {
        QFETCH(QString, device);
        QFETCH(QString, name);
        QFETCH(QString, detail);
        loadDevices();
        if (device.isEmpty())
            device = f->model->session()->deviceId;
        const QVariantMap row = devices().get(devices().indexOf(device));
        QVERIFY(!row.isEmpty());
        QCOMPARE(row.value("detail").toString(), detail);
        QCOMPARE(row.value("current").toBool(), detail == QStringLiteral("This device"));
        if (!name.isEmpty())
            QCOMPARE(row.value("name").toString(), name);
    }

    void theOneJobIsRead()
    {
        loadDevices();
        QVERIFY(account().hasRole());
        QCOMPARE(account().roleLabel(), QStringLiteral("Inbox at zero"));
        QCOMPARE(account().roleMustNot().size(), 3);
        QVERIFY(!account().roleBrief().isEmpty());
        QCOMPARE(account().personName(), f->model->session()->name);
    }

    void revokingADeviceDropsItsRowOnly()
    {
        loadDevices();
        const int before = devices().count();
        QSignalSpy removed(&devices(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&devices(), &QAbstractItemModel::rowsInserted);
        account().revokeDevice(QStringLiteral("dev-iph1"));
        QCOMPARE(account().revoking(), QStringLiteral("dev-iph1"));
        QVERIFY(settleUntil([&] { return account().revoking().isEmpty(); }));
        QCOMPARE(account().deviceNote(), QString());
        QCOMPARE(devices().count(), before - 1);
        QCOMPARE(devices().indexOf(QStringLiteral("dev-iph1")), -1);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(inserted.size(), 0);
        // A device the service refuses to sign out stays, with the note.
        f->server->scriptReply(QStringLiteral("/api/dash/device-revoke"), 500, "{}");
        account().revokeDevice(QStringLiteral("dev-mac1"));
        QVERIFY(settleUntil([&] { return account().revoking().isEmpty(); }));
        QCOMPARE(account().deviceNote(), AccountArea::revokeFailedText(QStringLiteral("Ada's MacBook Pro")));
        QVERIFY(devices().indexOf(QStringLiteral("dev-mac1")) >= 0);
    }

    void aRefusedSignOutEverywhereSaysWhyAndASignOutEmptiesTheList()
    {
        loadDevices();
        f->server->scriptReply(QStringLiteral("/api/dash/device-revoke"), 500, R"({"error":"Busy."})");
        account().signOut(true);
        QVERIFY(settleUntil([&] { return !account().isSigningOut() && !account().signOutProblem().isEmpty(); }));
        QVERIFY(account().signedIn());

        DevicesListModel *const list = account().devices();
        account().signOut(false);
        QVERIFY(settleUntil([&] { return !account().signedIn(); }));
        QCOMPARE(account().devices(), list);
        QCOMPARE(list->count(), 0);
        QVERIFY(!account().roleLoaded());
        QCOMPARE(account().signOutProblem(), QString());

        // The next sign-in fills the same list.
        f->signIn();
        loadDevices();
        QVERIFY(list->count() > 0);
    }

    void eachDeletionStartsAfresh()
    {
        QSignalSpy changed(&account(), &AccountArea::deletionChanged);
        QVERIFY(!account().deletion());
        account().beginDeletion();
        QPointer<AccountDeletionModel> first = account().deletion();
        QVERIFY(first);
        QCOMPARE(first->stepKind(), AccountDeletionModel::Step::Explain);
        account().beginDeletion();
        QVERIFY(account().deletion() != first);
        account().endDeletion();
        QVERIFY(!account().deletion());
        QCOMPARE(changed.size(), 4);
    }

    void twoDevicesSignOutAtOnceAndEachRowFollowsItsOwn()
    {
        loadDevices();
        QSignalSpy said(f->model.get(), &AppModel::announce);
        account().revokeDevice(QStringLiteral("dev-iph1"));
        account().revokeDevice(QStringLiteral("dev-mac1"));
        QCOMPARE(account().revokingIds(), (QStringList{"dev-iph1", "dev-mac1"}));
        QVERIFY(settleUntil([&] { return account().revokingIds().isEmpty(); }));
        QCOMPARE(countRequests(*f->server, "/api/dash/device-revoke"), 2);
        QCOMPARE(devices().indexOf(QStringLiteral("dev-iph1")), -1);
        QCOMPARE(devices().indexOf(QStringLiteral("dev-mac1")), -1);
        QCOMPARE(said.size(), 2);
        QVERIFY(said.first().first().toString().startsWith(QStringLiteral("Signed out ")));
    }

    void aLockedWindowOrNoSessionSignsNothingOut()
    {
        loadDevices();
        f->model->setLocked(true);
        account().revokeDevice(QStringLiteral("dev-iph1"));
        account().signOut(true);
        QVERIFY(account().revokingIds().isEmpty());
        QVERIFY(!account().isSigningOut());
        f->model->setLocked(false);
        QCOMPARE(countRequests(*f->server, "/api/dash/device-revoke"), 0);
        QVERIFY(account().signedIn());
    }

    void theDeviceTitleNamesTheOtherDeviceOfTheSameName()
    {
        loadDevices();
        QString current;
        for (const DeviceRow &row : devices().rows())
            if (row.device.current)
                current = row.device.name;
        QVERIFY(!current.isEmpty());
        QCOMPARE(account().deviceTitle(current), QStringLiteral("the other ") + current);
        QCOMPARE(account().deviceTitle(QStringLiteral("Kitchen tablet")), QStringLiteral("Kitchen tablet"));
    }

    void theIdentityLinesAndUpdateDetail()
    {
        const Session &session = *f->model->session();
        QCOMPARE(account().identityName(), session.name.isEmpty() ? QStringLiteral("Signed in") : session.name);
        QCOMPARE(account().initial(), session.name.left(1).toUpper());
        QCOMPARE(account().identityLine(), session.cosName + QStringLiteral(" is your Zurur iv Adoze."));
        QCOMPARE(account().learnedTitle(), QStringLiteral("What ") + session.cosName + QStringLiteral(" has learned"));
        QCOMPARE(account().supportLink().scheme(), QStringLiteral("mailto"));
        QVERIFY(account().supportLink().toString().contains(QStringLiteral("subject=Vezaru")));
        QCOMPARE(account().updateDetail(), QString());
        account().signOut(false);
        QVERIFY(settleUntil([&] { return !account().signedIn(); }));
        QCOMPARE(account().identityName(), QStringLiteral("Signed in"));
        QCOMPARE(account().identityLine(), QStringLiteral("Signed in to your Zurur iv Adoze."));
        QCOMPARE(account().initial(), QString());
        QCOMPARE(account().learnedTitle(), QStringLiteral("What your Zurur iv Adoze has learned"));
    }

    void switchesAndTextSize()
    {
        QVERIFY(account().celebrationsOn());
        account().setCelebrationsOn(false);
        QCOMPARE(f->defaults->value(AppModel::celebrationsKey).toBool(), false);
        QVERIFY(!f->model->celebrationsOn());
        const double scale = account().textScale();
        account().biggerText();
        QVERIFY(account().textScale() > scale);
        account().actualTextSize();
        QCOMPARE(account().textScale(), 1.0);
    }
};

VEZARU_TEST_MAIN(TestAccountArea)
#include "tst_accountarea.moc"
