#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/account/AccountArea.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

// The account page as the views see it: who is in, the one job, the devices
// list that follows the session, signing out and deleting.
class TestAccountArea : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    // Watches a model that lives inside the fixture, so it is declared after it: members are
    // destroyed in reverse order, and the tester goes first.
    std::unique_ptr<QAbstractItemModelTester> tester;
    // Looked up through the fixture on each call, so it works only between init() and cleanup(),
    // and a reference from one test must not be kept for the next.
    AccountArea &account() { return *f->model->account(); }
    DevicesListModel &devices() { return *account().devices(); }

    // The checks inside a helper return from the helper alone by default. If the wait runs out the
    // test is marked failed, but the caller's next lines still run.
    void loadDevices()
    {
        account().reload();
        // Waits for both flags, because callers go on to read device rows and role fields without
        // waiting again.
        QVERIFY(settleUntil([&] { return account().devicesLoaded() && account().roleLoaded(); }));
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        // Attached before the sign-in, so the tester also sees the list's first fill. This relies
        // on the list object existing while nobody is signed in.
        tester = std::make_unique<QAbstractItemModelTester>(account().devices(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        f->signIn();
    }
    void cleanup()
    {
        // The tester is dropped before the fixture that owns the model it listens to; the other
        // order would leave it attached while the model is torn down.
        tester.reset();
        f.reset();
    }

    void theDevicesShowWhenLastUsed_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("laptop") << "dev-mac1"
                                << "Ada's MacBook Pro"
                                << "Last used 20 minutes ago" << "laptopcomputer";
        QTest::newRow("phone") << "dev-iph1"
                               << "Ada's iPhone"
                               << "Last used 2 hours ago" << "iphone";
        // Qt Test runs the data function before init(), so no session exists here to take the
        // device id from. The empty id asks the test to fill it in, and the empty name and symbol
        // switch those two checks off.
        QTest::newRow("this one") << ""
                                  << ""
                                  << "This device" << "";
    }
    void theDevicesShowWhenLastUsed()
    {
        QFETCH(QString, device);
        QFETCH(QString, name);
        QFETCH(QString, detail);
        QFETCH(QString, symbol);
        loadDevices();
        if (device.isEmpty())
            device = f->model->session()->deviceId;
        const QVariantMap row = devices().get(devices().indexOf(device));
        // A missing row must fail here: reading a value from an empty map gives an empty string or
        // false, which would make the later mismatches misleading.
        QVERIFY(!row.isEmpty());
        QCOMPARE(row.value("detail").toString(), detail);
        // Ties the flag to the wording in both directions: "Last used 20 minutes ago" expects
        // false, "This device" expects true.
        QCOMPARE(row.value("current").toBool(), detail == QStringLiteral("This device"));
        if (!name.isEmpty())
            QCOMPARE(row.value("name").toString(), name);
        if (!symbol.isEmpty())
            QCOMPARE(row.value("symbol").toString(), symbol);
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
        // The two spies show how the list changed, not just its final count. One removal and no
        // insertion means the row was taken out in place; a list that was cleared and refilled
        // could end at the same count but would lose a view's position.
        QSignalSpy removed(&devices(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&devices(), &QAbstractItemModel::rowsInserted);
        account().revokeDevice(QStringLiteral("dev-iph1"));
        // Read before the event loop runs again, so the row has to be marked as busy within the
        // call itself.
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
        // The id is no longer being revoked, yet the row is still there. The note names the
        // device, so it has to be built from the row's name and not from the id that was passed
        // in.
        QCOMPARE(account().deviceNote(), AccountArea::revokeFailedText(QStringLiteral("Ada's MacBook Pro")));
        QVERIFY(devices().indexOf(QStringLiteral("dev-mac1")) >= 0);
    }

    void aRefusedSignOutEverywhereSaysWhyAndASignOutEmptiesTheList()
    {
        loadDevices();
        f->server->scriptReply(QStringLiteral("/api/dash/device-revoke"), 500, R"({"error":"Busy."})");
        account().signOut(true);
        // Waits for the attempt to be over and its reason to be set; the session must survive the
        // refusal.
        QVERIFY(settleUntil([&] { return !account().isSigningOut() && !account().signOutProblem().isEmpty(); }));
        QVERIFY(account().signedIn());

        // Kept across the sign-out to prove that the same list object is emptied and later
        // refilled. Views bound to it would otherwise hold a dead pointer.
        DevicesListModel *const list = account().devices();
        account().signOut(false);
        QVERIFY(settleUntil([&] { return !account().signedIn(); }));
        QCOMPARE(account().devices(), list);
        QCOMPARE(list->count(), 0);
        QVERIFY(!account().roleLoaded());
        // The refusal text from the earlier attempt must not outlive a sign-out that worked.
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
        // A QPointer turns null when its object is deleted. The comparison after the second start
        // therefore holds whether the old model is already gone or still waiting to be deleted,
        // and cannot be fooled by a new model at a reused address.
        QPointer<AccountDeletionModel> first = account().deletion();
        QVERIFY(first);
        QCOMPARE(first->stepKind(), AccountDeletionModel::Step::Explain);
        account().beginDeletion();
        QVERIFY(account().deletion() != first);
        account().endDeletion();
        QVERIFY(!account().deletion());
        // Three calls give four signals, so a listener must not assume one signal per call.
        QCOMPARE(changed.size(), 4);
    }

    void twoDevicesSignOutAtOnceAndEachRowFollowsItsOwn()
    {
        loadDevices();
        QSignalSpy said(f->model.get(), &AppModel::announce);
        account().revokeDevice(QStringLiteral("dev-iph1"));
        account().revokeDevice(QStringLiteral("dev-mac1"));
        // Both ids are held at once, in the order they were asked for, so the second request
        // neither waits for the first nor replaces it.
        QCOMPARE(account().revokingIds(), (QStringList{"dev-iph1", "dev-mac1"}));
        QVERIFY(settleUntil([&] { return account().revokingIds().isEmpty(); }));
        QCOMPARE(countRequests(*f->server, "/api/dash/device-revoke"), 2);
        QCOMPARE(devices().indexOf(QStringLiteral("dev-iph1")), -1);
        QCOMPARE(devices().indexOf(QStringLiteral("dev-mac1")), -1);
        // One announcement per device, even though the two requests overlap.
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
        // Signing out everywhere uses this same endpoint, as the refusal test above shows, so a
        // count of zero covers both calls made while locked.
        QCOMPARE(countRequests(*f->server, "/api/dash/device-revoke"), 0);
        QVERIFY(account().signedIn());
    }

    // The watch and notification blocks show only for a state the model
    // reports; this desktop reports none, so both stay hidden here.
    void theWatchAndNotificationBlocksFollowTheirState_data()
    {
        using W = WatchLinkStatus::Kind;
        using P = PushStatus::Kind;
        QTest::addColumn<bool>("watch"); // else notifications
        QTest::addColumn<int>("kind"); // -1: the model holds no state
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("button");
        QTest::newRow("no watch state") << true << -1 << QString() << false << false << QString();
        QTest::newRow("no watch") << true << int(W::noWatch) << QString() << false << false << QString();
        QTest::newRow("watch signing in") << true << int(W::signingIn) << QString() << true << true << QString();
        QTest::newRow("watch signed out")
            << true << int(W::signedOut) << QString() << true << false << "Sign in on Apple Watch";
        QTest::newRow("watch failed") << true << int(W::failed) << "It did not answer." << true << false << "Try again";
        QTest::newRow("no push coordinator") << false << -1 << QString() << false << false << QString();
        QTest::newRow("push checking") << false << int(P::checking) << QString() << false << false << QString();
        QTest::newRow("push not asked") << false << int(P::notAsked) << QString() << true << false
                                        << "Turn on notifications";
        QTest::newRow("push asking") << false << int(P::asking) << QString() << true << true << QString();
        QTest::newRow("push setting up") << false << int(P::settingUp) << QString() << true << true << QString();
        QTest::newRow("push on") << false << int(P::on) << QString() << true << false << QString();
        QTest::newRow("push denied") << false << int(P::denied) << QString() << true << false << "Open Settings";
        QTest::newRow("push failed without words")
            << false << int(P::failed) << QString() << true << false << "Try again";
    }
    void theWatchAndNotificationBlocksFollowTheirState()
    {
        QFETCH(bool, watch);
        QFETCH(int, kind);
        QFETCH(QString, failure);
        QFETCH(bool, shown);
        QFETCH(bool, busy);
        QFETCH(QString, button);
        std::optional<WatchLinkStatus> watchStatus;
        std::optional<PushStatus> pushStatus;
        // A kind of -1 leaves both optionals empty. Every such row expects a hidden block, which
        // is why the sentence check further down can dereference the status whenever shown is
        // true.
        if (kind >= 0 && watch)
            watchStatus = WatchLinkStatus{WatchLinkStatus::Kind(kind), failure};
        if (kind >= 0 && !watch)
            pushStatus = PushStatus{PushStatus::Kind(kind), failure};
        // Both functions are static and work from the status alone, so states this desktop never
        // reaches can be tested. For "watch failed", the status carries "It did not answer." and
        // the block must show that line with "Try again".
        const AccountArea::StatusBlock block
            = watch ? AccountArea::watchBlock(watchStatus) : AccountArea::notificationsBlock(pushStatus);
        QCOMPARE(block.shown, shown);
        QCOMPARE(block.busy, busy);
        QCOMPARE(block.button, button);
        // The sentence is the status's own, word for word (a failure's included).
        if (shown)
            QCOMPARE(block.line, watch ? watchStatus->detail() : pushStatus->text());
        // The watch flag is needed as well, because both enums share the kind column as plain
        // integers and a push kind could have the same number.
        if (kind == int(WatchLinkStatus::Kind::failed) && watch)
            QCOMPARE(block.line, failure);

        // Here: no watch and no push coordinator, so neither block shows and
        // their buttons do nothing.
        QVERIFY(!account().push());
        QVERIFY(!account().showsWatch());
        QVERIFY(!account().showsNotifications());
        account().watchSignIn();
        account().notificationsAction();
        QVERIFY(!account().showsNotifications());
    }

    // A faces write's note stays while the next write runs, and goes only
    // when that one answers.
    void aFacesNoteStaysUntilTheNextWriteAnswers()
    {
        QVERIFY(settleUntil([&] { return account().facesReady(); }));
        QVERIFY(account().facesOn());
        f->model->setLocked(true);
        account().setFaces(false);
        QVERIFY(settleUntil([&] { return !account().facesBusy(); }));
        // The locked write is refused with a note and the switch stays on. That note is what the
        // next write starts with.
        QCOMPARE(account().facesProblem(), QStringLiteral("Unlock Vezaru first."));
        QVERIFY(account().facesOn());

        f->model->setLocked(false);
        QSignalSpy changed(&account(), &AccountArea::facesChanged);
        account().setFaces(false);
        QVERIFY(account().facesBusy());
        QCOMPARE(account().facesProblem(), QStringLiteral("Unlock Vezaru first."));
        QVERIFY(settleUntil([&] { return !account().facesBusy(); }));
        QCOMPARE(account().facesProblem(), QString());
        QVERIFY(!account().facesOn());
        // A lower bound only: busy has to go on and off, and further changes to the faces state
        // may signal too.
        QVERIFY(changed.size() >= 2);
    }

    // Only an armed answer gives a summary; a failed read keeps the one there,
    // an answer that is no longer armed takes it away.
    void aFailedTrustReadKeepsTheSummary()
    {
        awaitTask(account().readTrust());
        const QString summary = account().trustSummary();
        QVERIFY(summary.endsWith(QStringLiteral(" tests passed")));
        // Created after the first summary arrived, so it counts only what the failed read does,
        // which must be nothing.
        QSignalSpy changed(&account(), &AccountArea::trustSummaryChanged);
        f->server->scriptReply(QStringLiteral("/api/dash/trust"), 503, "{}");
        awaitTask(account().readTrust());
        QCOMPARE(account().trustSummary(), summary);
        QCOMPARE(changed.size(), 0);
        // The scripted 503 served one read; the next is answered from this payload, so it succeeds
        // with a changed answer and clears the summary.
        f->server->state().payload(QStringLiteral("trust")).insert(QStringLiteral("armed"), false);
        awaitTask(account().readTrust());
        QCOMPARE(account().trustSummary(), QString());
    }

    // A page on screen reads again when the lock opens; the read made while
    // locked gives nothing and changes nothing.
    void theLockOpeningReadsAgainForAShownPage()
    {
        account().showing(true);
        QVERIFY(settleUntil([&] { return !account().trustSummary().isEmpty(); }));
        f->model->setLocked(true);
        QJsonObject &trust = f->server->state().payload(QStringLiteral("trust"));
        trust.insert(QStringLiteral("passed"), 3);
        trust.insert(QStringLiteral("total"), 4);
        awaitTask(account().readTrust());
        // The summary is neither the new one nor empty, so the locked read left the old text
        // alone.
        QVERIFY(account().trustSummary() != QStringLiteral("3 of 4 tests passed"));
        QVERIFY(!account().trustSummary().isEmpty());
        // No read is asked for after this line; unlocking alone must bring in the 3 of 4.
        f->model->setLocked(false);
        QVERIFY(settleUntil([&] { return account().trustSummary() == QStringLiteral("3 of 4 tests passed"); }));
        account().showing(false);
    }

    void theDeviceTitleNamesTheOtherDeviceOfTheSameName()
    {
        loadDevices();
        QString current;
        for (const DeviceRow &row : devices().rows())
            if (row.device.current)
                current = row.device.name;
        QVERIFY(!current.isEmpty());
        // The name of the device in use is given as if it belonged to another one, which is when
        // "the other " is put in front. A name that differs from it comes back unchanged.
        QCOMPARE(account().deviceTitle(current), QStringLiteral("the other ") + current);
        QCOMPARE(account().deviceTitle(QStringLiteral("Kitchen tablet")), QStringLiteral("Kitchen tablet"));
    }

    void theIdentityLinesAndUpdateDetail()
    {
        // A reference into the live session, so it is used only for the checks made before the
        // sign-out below.
        const Session &session = *f->model->session();
        QCOMPARE(account().identityName(), session.name.isEmpty() ? QStringLiteral("Signed in") : session.name);
        // An empty name gives an empty initial, which is also what is expected once signed out.
        QCOMPARE(account().initial(), session.name.left(1).toUpper());
        QCOMPARE(account().identityLine(), session.assistantName + QStringLiteral(" is your Zurur iv Adoze."));
        QCOMPARE(account().learnedTitle(), QStringLiteral("What ") + session.assistantName + QStringLiteral(" has learned"));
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
        // Read back from the stored defaults and then through the application model, so the switch
        // has to reach both and not just the page.
        QCOMPARE(f->defaults->value(AccountArea::celebrationsKey).toBool(), false);
        QVERIFY(!f->model->celebrationsOn());
        const double scale = account().textScale();
        QVERIFY(account().atActualTextSize());
        QCOMPARE(account().textSizeLine(), QStringLiteral("Actual size"));
        account().biggerText();
        QVERIFY(account().textScale() > scale);
        // The display card says the step in whole percent.
        QVERIFY(!account().atActualTextSize());
        QCOMPARE(account().textSizeLine(), QStringLiteral("115%"));
        for (int step = 0; step < 5; ++step)
            account().biggerText();
        // One step up gave 115%; five more, six in all, must land on 175%.
        QCOMPARE(account().textSizeLine(), QStringLiteral("175%"));
        account().actualTextSize();
        QCOMPARE(account().textScale(), 1.0);
        QCOMPARE(account().textSizeLine(), QStringLiteral("Actual size"));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the generated .moc has to be included after it;
// without it the class's meta-object code would be missing at link time.
VEZARU_TEST_MAIN(TestAccountArea)
#include "tst_accountarea.moc"
