/*
 * Drives AppModel through its public calls and checks the state it ends up in: routes and sheets,
 * toasts with undo, the update prompt, and what is refused while signed out or locked. A fresh
 * model is built before each test and taken down after it, on a manual clock, a temporary
 * directory and an in-memory secret store, so nothing carries over. Toast timing is checked by
 * advancing that clock, without real waiting. Signal spies count notifications, because a write
 * that changes nothing must stay silent.
 */
#include "AppModel.h"
#include "Clock.h"
#include "MemorySecretStore.h"
#include "TaskWait.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The model's navigation, toasts and update prompt, without a service.
class TestAppModelState : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_defaults;
    // Declared last so that it is destroyed first: its setup received plain pointers to the clock
    // and the settings above.
    std::unique_ptr<AppModel> m_model;

    // Stands in for an undo action and counts its runs. The task writes through the pointer, so
    // the counter must outlive it.
    static QCoro::Task<> noteUndo(int *runs)
    {
        ++*runs;
        co_return;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row, so the rows of a
    // table do not see one another's toasts.
    void init()
    {
        m_clock = std::make_unique<ManualClock>();
        m_dir = std::make_unique<QTemporaryDir>();
        // The explicit path and format keep the test away from the settings of the user running
        // it.
        m_defaults = std::make_unique<QSettings>(m_dir->filePath("prefs.ini"), QSettings::IniFormat);
        AppModel::Setup setup;
        setup.deviceName = "Test Mac";
        setup.secrets = std::make_shared<MemorySecretStore>();
        setup.baseURL = QUrl("http://127.0.0.1:9/");
        // The clock and the settings are lent as raw pointers; the fixture keeps owning them and
        // must hold them until the model is gone.
        setup.clock = m_clock.get();
        setup.defaults = m_defaults.get();
        setup.cacheDirectory = m_dir->filePath("cache");
        // Reports success without opening anything on the machine.
        setup.opener = [](const QUrl &) { return true; };
        m_model = std::make_unique<AppModel>(setup);
    }
    void cleanup()
    {
        // The order matters. The model goes first because it was given pointers to the clock and
        // the settings. The settings go before the directory because QSettings writes pending
        // changes to its file when destroyed, and that file lies in the directory.
        m_model.reset();
        m_defaults.reset();
        m_dir.reset();
        m_clock.reset();
    }

    void tabsReadOnlyTheirExactWords()
    {
        QCOMPARE(AppTabs::fromRaw("talk"), std::optional(AppTab::Talk));
        // Matching is by exact lower-case word; the capital letter is enough to make this no tab.
        QCOMPARE(AppTabs::fromRaw("Today"), std::nullopt);
        QCOMPARE(AppTabs::all().size(), 3);
        QCOMPARE(AppTabs::title(AppTab::Goals), QStringLiteral("Goals"));
        // A sheet about one draft carries the draft's id after a slash, while a sheet without a
        // subject is just its word.
        QCOMPARE(HomeSheet::readApprove("p1").id(), QStringLiteral("read/p1"));
        QCOMPARE(HomeSheet::of(HomeSheet::Kind::NewGoal).id(), QStringLiteral("new"));
    }

    void writesOfTheSameValueNotifyNobody()
    {
        QSignalSpy account(m_model.get(), &AppModel::showAccountChanged);
        m_model->setShowAccount(false);
        QCOMPARE(account.count(), 0);
        // The first write changes the value and notifies, the second finds it already true, so the
        // count is 1.
        m_model->setShowAccount(true);
        m_model->setShowAccount(true);
        QCOMPARE(account.count(), 1);

        QSignalSpy tab(m_model.get(), &AppModel::selectedTabChanged);
        // Set by property name, so the tab arrives as a word and not as an AppTab value.
        m_model->setProperty("selectedTab", "goals");
        m_model->setProperty("selectedTab", "Goals"); // not a tab word: ignored
        QCOMPARE(tab.count(), 1);
        QCOMPARE(m_model->selectedTab(), AppTab::Goals);
    }

    void routesReplaceTheStackAndCloseTheAccountView()
    {
        // The account view and a moving step are both set beforehand so that opening a route can
        // be seen to clear them.
        m_model->setShowAccount(true);
        m_model->setMovingStep(StepRef{"g-a", "t-1"});
        m_model->open(GoalRoute::goal("g-launch"));
        QVERIFY(!m_model->showAccount());
        QVERIFY(!m_model->movingStep());
        QCOMPARE(m_model->route(), QList<GoalRoute>{GoalRoute::goal("g-launch")});

        // Wins opens as a sheet, not as a page on the stack, so the earlier goal route goes and
        // the stack ends up empty.
        m_model->open(GoalRoute::wins());
        QVERIFY(m_model->route().isEmpty());
        QCOMPARE(m_model->sheet(), std::optional(HomeSheet::of(HomeSheet::Kind::Wins)));

        // The other way round: this route goes on the stack and closes the sheet left from the
        // step before. Opened this way it does not ask for focus; openChief with a text below
        // does, and also fills in the chat.
        m_model->open(GoalRoute::chief());
        QCOMPARE(m_model->route(), QList<GoalRoute>{GoalRoute::chief()});
        QVERIFY(!m_model->sheet());
        QVERIFY(!m_model->chiefFocus());

        m_model->openChief(QStringLiteral("Hello"));
        QCOMPARE(m_model->chatPrefill(), std::optional<QString>("Hello"));
        QVERIFY(m_model->chiefFocus());
    }

    void groupRoutesKeepTheTabLayoutInformed()
    {
        // Tab layout: the group opens through legacyGroupOpen too.
        m_model->open(GoalRoute::group("g-abcdefabcdef"));
        QCOMPARE(m_model->legacyGroupOpen(), std::optional<QString>("g-abcdefabcdef"));
        // Any other route clears it.
        m_model->open(GoalRoute::home());
        QVERIFY(!m_model->legacyGroupOpen());

        // Once home is available the group is an ordinary route on the stack, and the separate
        // value for the tab layout stays empty.
        m_model->setHomeAvailable(true);
        m_model->open(GoalRoute::group("g-abcdefabcdef"));
        QVERIFY(!m_model->legacyGroupOpen());
        QCOMPARE(m_model->route(), QList<GoalRoute>{GoalRoute::group("g-abcdefabcdef")});
    }

    void anUnknownDraftOpensNoReader()
    {
        // A sheet and a route are put in place first; otherwise the empty state at the end would
        // prove nothing.
        m_model->setSheet(HomeSheet::of(HomeSheet::Kind::Wins));
        m_model->setRoute({GoalRoute::goal("g-x")});
        m_model->open(GoalRoute::approve("p-missing"));
        QVERIFY(m_model->route().isEmpty());
        QVERIFY(!m_model->sheet());
    }

    void canActNeedsASessionAndAnOpenWindow()
    {
        QVERIFY(!m_model->canAct());
        QSignalSpy changes(m_model.get(), &AppModel::canActChanged);
        // With no session canAct is already false, so locking changes the lock but not the answer,
        // and the signal must not fire.
        m_model->setLocked(true);
        QVERIFY(!m_model->canAct());
        QCOMPARE(changes.count(), 0); // still signed out: nothing changed for actions
    }

    void clockFallsBackToTheDeviceZone()
    {
        // The setup names no time zone, so the system's is used, while the time itself still comes
        // from the manual clock.
        QCOMPARE(m_model->clock().timeZone(), QTimeZone::systemTimeZone());
        QCOMPARE(m_model->clock().now(), m_clock->now());
    }

    void toastsReplaceEachOtherAndExpire()
    {
        QSignalSpy toasts(m_model.get(), &AppModel::toastChanged);
        m_model->showToast("First");
        const QUuid first = m_model->toast()->id;
        QVERIFY(!m_model->toastArmed());
        // A new toast starts unarmed and becomes armed a little later; one second is enough for
        // that.
        advanceSettled(*m_clock, 1.0);
        QVERIFY(m_model->toastArmed());

        m_model->showToast("Second", {.tone = Toast::Tone::Success});
        QVERIFY(m_model->toast()->id != first);
        QCOMPARE(m_model->toast()->text, QStringLiteral("Second"));
        QVERIFY(!m_model->toastArmed());
        // The second toast is now 0.3 s old and not yet armed; at 0.6 s, after the next step, it
        // is.
        advanceSettled(*m_clock, 0.3);
        QVERIFY(!m_model->toastArmed()); // the first timer does not arm the second toast
        advanceSettled(*m_clock, 0.3);
        QVERIFY(m_model->toastArmed());
        // The first toast would have gone at 6 s from its start; the second stays.
        advanceSettled(*m_clock, 4.5);
        // 6.1 s after the first toast appeared, but the second is only 5.1 s old. One more second
        // takes it to 6.1 s and it is gone.
        QVERIFY(m_model->toast());
        advanceSettled(*m_clock, 1.0);
        QVERIFY(!m_model->toast());
        // One change for each toast shown and one for the expiry. Arming happened twice but does
        // not count as a toast change.
        QCOMPARE(toasts.count(), 3);
    }

    void sameToastRewrittenNotifiesNobody()
    {
        m_model->showToast("One");
        QSignalSpy toasts(m_model.get(), &AppModel::toastChanged);
        // The copy keeps its id, and the id decides whether it is the same toast, so new words
        // alone notify nobody.
        Toast same = *m_model->toast();
        same.text = "Other words";
        m_model->setToast(same);
        QCOMPARE(toasts.count(), 0);
    }

    void undoTitlesFollowTheAction_data()
    {
        QTest::addColumn<bool>("withAction");
        QTest::addColumn<QString>("undoName");
        QTest::addColumn<bool>("menuUndo");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        // The test passes the label "Undo" in every row, yet without an action the toast shows no
        // label and there is no menu title.
        QTest::newRow("no action") << false << "" << true << "" << "";
        QTest::newRow("plain") << true << "" << true << "Undo" << "Undo";
        QTest::newRow("named") << true << "Done" << true << "Undo Done" << "Undo";
        // Taking the undo out of the menu clears the menu title but leaves the button on the
        // toast.
        QTest::newRow("kept out of the menu") << true << "Done" << false << "" << "Undo";
    }
    void undoTitlesFollowTheAction()
    {
        QFETCH(bool, withAction);
        QFETCH(QString, undoName);
        QFETCH(bool, menuUndo);
        QFETCH(QString, title);
        QFETCH(QString, label);
        // Captured by reference in the undo action; it outlives the task because the test waits
        // for undoToast to finish.
        int runs = 0;
        AppModel::ToastOptions options{.undoLabel = QStringLiteral("Undo"), .undoName = undoName, .menuUndo = menuUndo};
        if (withAction)
            options.undo = [&runs] { return noteUndo(&runs); };
        m_model->showToast("Marked done", options);
        QCOMPARE(m_model->toastUndoTitle().value_or(QString()), title);
        QCOMPARE(m_model->toast()->undoLabel.value_or(QString()), label);
        // The toast goes away whether or not it has an action; the counter tells the two cases
        // apart.
        awaitTask(m_model->undoToast());
        QVERIFY(!m_model->toast());
        QCOMPARE(runs, withAction ? 1 : 0);
    }

    void aToastWithUndoHoldsTapsUnderItsPlace()
    {
        int runs = 0;
        m_model->showToast("Snoozed", {.undoLabel = QStringLiteral("Undo"), .undo = [&runs] { return noteUndo(&runs); }});
        // The frame has to be noted before the toast is dismissed, since it marks the place that
        // stays covered afterwards.
        m_model->noteToastFrame(QRectF(0, 500, 300, 40));
        m_model->dismissToast();
        QVERIFY(m_model->toastBandActive());
        const qint64 now = m_clock->elapsedMs();
        // The tapped rectangle lies inside the toast's frame. It is still covered 1100 ms after
        // the dismissal and free again at 1200 ms.
        QVERIFY(m_model->tapGuard().vacancy()->covers(QRectF(10, 510, 20, 20), now + 1100));
        QVERIFY(!m_model->tapGuard().vacancy()->covers(QRectF(10, 510, 20, 20), now + 1200));
        advanceSettled(*m_clock, 1.2);
        QVERIFY(!m_model->toastBandActive());

        // Without an undo button nothing is held back.
        m_model->showToast("Saved");
        m_model->noteToastFrame(QRectF(0, 0, 10, 10));
        m_model->dismissToast();
        QVERIFY(!m_model->toastBandActive());
    }

    void updatePromptFollowsEventsAndChoices()
    {
        int installs = 0;
        QSignalSpy prompts(m_model.get(), &AppModel::updatePromptChanged);
        m_model->startUpdateInstall(); // nothing to install
        m_model->apply(UpdatePrompt::Event::found("2.1"));
        // Finding the same version again leaves the prompt as it is, hence one notification for
        // two events.
        m_model->apply(UpdatePrompt::Event::found("2.1"));
        QCOMPARE(prompts.count(), 1);
        m_model->dismissUpdate();
        QCOMPARE(m_model->updatePrompt(), UpdatePrompt::dismissed("2.1"));
        // The check inside shows that the prompt already says "installing" when the callback runs.
        // A failed QCOMPARE here leaves just the lambda, though the test is still marked as
        // failed.
        m_model->installUpdate = [&] {
            ++installs;
            QCOMPARE(m_model->updatePrompt(), UpdatePrompt::installing("2.2"));
        };
        m_model->startUpdateInstall(); // dismissed: the card is gone, nothing runs
        QCOMPARE(installs, 0);
        // Dismissal is kept with its version, 2.1, so finding 2.2 brings the prompt back.
        m_model->apply(UpdatePrompt::Event::found("2.2"));
        m_model->startUpdateInstall();
        QCOMPARE(installs, 1);
        // After a failure the same version is on offer again, so the install can be retried.
        m_model->apply(UpdatePrompt::Event::of(UpdatePrompt::Event::Kind::Failed));
        QCOMPARE(m_model->updatePrompt(), UpdatePrompt::available("2.2"));
        m_model->manualRefresh(); // no host callbacks and no session: still fine
    }

    void signedOutRefreshAndStepsSendNothing()
    {
        awaitTask(m_model->refresh());
        // Blank text is turned down before the session is looked at, so this message appears even
        // though nobody is signed in.
        QCOMPARE(awaitTask(m_model->addStep("g-launch", "   ")), std::optional<QString>("Give the task a few words first."));
        QCOMPARE(awaitTask(m_model->addStep("g-launch", "Call Sam")), std::optional<QString>("Sign in first."));
        // Still signed out, but the lock is reported first, so the answer changes from signing in
        // to unlocking.
        m_model->setLocked(true);
        QCOMPARE(awaitTask(m_model->addStep("g-launch", "Call Sam")), std::optional<QString>("Unlock Vezaru first."));
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAppModelState)
#include "tst_appmodelstate.moc"
