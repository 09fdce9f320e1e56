/*
 * Drives an application model that has no session, through its setters, open(), toast calls and
 * update events, and checks both the state it then holds and how often it sends each change
 * signal. A new OfflineModel is built before each test, so no route, sheet or toast carries over.
 * Signal spies are set up just before the calls they count. Time passes by advancing the fixture's
 * clock with advanceSettled, and coroutine calls are run to their end with awaitTask before their
 * effects are read.
 */
#include "OfflineModel.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/account/AccountArea.h"
#include "app/conversation/ConversationArea.h"
#include "app/goals/GoalsArea.h"
#include "app/nav/ShellNav.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The model's navigation, toasts and update prompt, without a service.
class TestAppModelState : public QObject
{
    Q_OBJECT

    std::unique_ptr<OfflineModel> m_off;

    // Stands in for a toast's undo action and counts its runs. The counter belongs to the calling
    // test and has to outlive the task.
    static QCoro::Task<> noteUndo(int *runs)
    {
        // The co_return below makes this a coroutine, so it can be given where an undo that
        // returns a task is wanted.
        ++*runs;
        co_return;
    }

private Q_SLOTS:
    // Qt Test calls init and cleanup around each test function and around each data row, so the
    // rows of undoTitlesFollowTheAction do not share a model either.
    void init() { m_off = std::make_unique<OfflineModel>(); }
    void cleanup() { m_off.reset(); }

    // A raw word that matches no tab gives nullopt instead of the nearest tab. Sheet ids are
    // checked as text too: a draft's reader puts "read/" before the draft id, while the sheet for
    // a new goal has a fixed word.
    void tabsReadOnlyTheirExactWords()
    {
        QCOMPARE(AppTabs::fromRaw("talk"), std::optional(AppTab::Talk));
        QCOMPARE(AppTabs::fromRaw("Today"), std::nullopt);
        QCOMPARE(AppTabs::all().size(), 3);
        QCOMPARE(AppTabs::title(AppTab::Goals), QStringLiteral("Goals"));
        QCOMPARE(HomeSheet::readApprove("p1").id(), QStringLiteral("read/p1"));
        QCOMPARE(HomeSheet::of(HomeSheet::Kind::NewGoal).id(), QStringLiteral("new"));
    }

    // Setters compare before they signal. The account view starts closed, so writing false is no
    // change, and the two writes of true after it give one signal between them.
    void writesOfTheSameValueNotifyNobody()
    {
        QSignalSpy account(m_off->model.get(), &AppModel::showAccountChanged);
        m_off->model->setShowAccount(false);
        QCOMPARE(account.count(), 0);
        m_off->model->setShowAccount(true);
        m_off->model->setShowAccount(true);
        QCOMPARE(account.count(), 1);

        QSignalSpy tab(m_off->model.get(), &AppModel::selectedTabChanged);
        m_off->model->setSelectedTab(AppTab::Goals);
        m_off->model->setSelectedTab(AppTab::Goals);
        QCOMPARE(tab.count(), 1);
        // Read through the property system as well, since that is how a view gets the value; the
        // variant has to convert back to the enum.
        QCOMPARE(m_off->model->property("selectedTab").value<AppTab>(), AppTab::Goals);
    }

    // The views read the sheet and the route's top by kind; a goal id is the
    // sheet's only for a goal's own sheets.
    void theSheetAndTheRouteTopReadAsKinds()
    {
        // goalId is what the model reports and id is what the window's navigation reports. They
        // differ for the ReadApprove row, whose id "g-a" looks like a goal's but must not come out
        // as one.
        struct SheetCase
        {
            std::optional<HomeSheet> sheet;
            AppNav::Sheet kind;
            QString goalId;
            QString id; // what the sheet is made with
        };
        const QList<SheetCase> sheets{
            {std::nullopt, AppNav::Sheet::None, {}, {}},
            {HomeSheet::goalSettings("g-a"), AppNav::Sheet::GoalSettings, "g-a", "g-a"},
            {HomeSheet::addStep("g-b"), AppNav::Sheet::AddStep, "g-b", "g-b"},
            {HomeSheet::readApprove("g-a"), AppNav::Sheet::ReadApprove, {}, "g-a"},
            {HomeSheet::of(HomeSheet::Kind::Wins), AppNav::Sheet::Wins, {}, {}},
            {HomeSheet::of(HomeSheet::Kind::NewGoal), AppNav::Sheet::NewGoal, {}, {}},
        };
        // The sheet host makes its sheet by the window's navigation: one word
        // for each sheet, its kind and its id.
        ShellNav nav(m_off->model.get());
        // All rows go through one model in turn, so a value left over from the row before shows
        // up. After the AddStep row with "g-b", the ReadApprove row must read an empty goal id.
        for (const SheetCase &c : sheets) {
            m_off->model->setSheet(c.sheet);
            QCOMPARE(m_off->model->property("sheetKind").value<AppNav::Sheet>(), c.kind);
            QCOMPARE(m_off->model->property("sheetGoalId").toString(), c.goalId);
            // With no sheet the navigation's word is an empty string, not a missing property.
            QCOMPARE(nav.property("sheet").toString(), c.sheet ? c.sheet->id() : QString());
            QCOMPARE(nav.property("sheetKind").value<AppNav::Sheet>(), c.kind);
            QCOMPARE(nav.property("sheetId").toString(), c.id);
        }

        // The top is the last entry of the list: goal "g-a" followed by chief gives depth 2, kind
        // Chief and an empty id, because chief carries none.
        struct RouteCase
        {
            QList<Route> route;
            AppNav::Place top;
            QString id;
        };
        // The wins route has no place of its own. Set directly it still counts in the depth, 1
        // here, but its kind reads None.
        const QList<RouteCase> routes{
            {{}, AppNav::Place::None, {}},
            {{Route::goal("g-a")}, AppNav::Place::Goal, "g-a"},
            {{Route::goal("g-a"), Route::chief()}, AppNav::Place::Chief, {}},
            {{Route::chief(), Route::group("g-abcdefabcdef")}, AppNav::Place::Group, "g-abcdefabcdef"},
            {{Route::home()}, AppNav::Place::Home, {}},
            {{Route::wins()}, AppNav::Place::None, {}},
        };
        // Neighbouring rows must differ, or a write would send no signal and the count at the end
        // would fall short. Six rows with the first one unchanged give five signals.
        QSignalSpy told(m_off->model.get(), &AppModel::routeChanged);
        for (const RouteCase &c : routes) {
            m_off->model->setRoute(c.route);
            QCOMPARE(m_off->model->property("routeDepth").toInt(), int(c.route.size()));
            QCOMPARE(m_off->model->property("routeTopKind").value<AppNav::Place>(), c.top);
            QCOMPARE(m_off->model->property("routeTopId").toString(), c.id);
        }
        // The first row is the route the model starts with.
        QCOMPARE(told.count(), routes.size() - 1);
    }

    // open() replaces the whole stack instead of pushing onto it, and ends what was going on over
    // the old place: the account view and a step being moved.
    void routesReplaceTheStackAndCloseTheAccountView()
    {
        m_off->model->setShowAccount(true);
        m_off->model->goalsArea()->setMovingStep(StepRef{"g-a", "t-1"});
        m_off->model->open(Route::goal("g-launch"));
        QVERIFY(!m_off->model->showAccount());
        QVERIFY(!m_off->model->goalsArea()->movingStep());
        QCOMPARE(m_off->model->route(), QList<Route>{Route::goal("g-launch")});

        // Through open(), wins becomes a sheet over an empty route, unlike setRoute, which stores
        // it as an entry.
        m_off->model->open(Route::wins());
        QVERIFY(m_off->model->route().isEmpty());
        QCOMPARE(m_off->model->sheet(), std::optional(HomeSheet::of(HomeSheet::Kind::Wins)));

        // The Wins sheet is still up at this point, so this also shows that opening a place closes
        // a sheet. Plain open() leaves the chief unfocused; openChief with a text sets both the
        // prefill and the focus.
        m_off->model->open(Route::chief());
        QCOMPARE(m_off->model->route(), QList<Route>{Route::chief()});
        QVERIFY(!m_off->model->sheet());
        QVERIFY(!m_off->model->chiefFocus());

        m_off->model->openChief(QStringLiteral("Hello"));
        QCOMPARE(m_off->model->conversation()->prefill(), std::optional<QString>("Hello"));
        QVERIFY(m_off->model->chiefFocus());
    }

    void groupRoutesKeepTheTabLayoutInformed()
    {
        // Tab layout: the group opens through legacyGroupOpen too.
        m_off->model->open(Route::group("g-abcdefabcdef"));
        QCOMPARE(m_off->model->legacyGroupOpen(), std::optional<QString>("g-abcdefabcdef"));
        // Any other route clears it.
        m_off->model->open(Route::home());
        QVERIFY(!m_off->model->legacyGroupOpen());

        // Once the home is available the group lives on the route alone, and the field for the tab
        // layout stays empty.
        m_off->model->setHomeAvailable(true);
        m_off->model->open(Route::group("g-abcdefabcdef"));
        QVERIFY(!m_off->model->legacyGroupOpen());
        QCOMPARE(m_off->model->route(), QList<Route>{Route::group("g-abcdefabcdef")});
    }

    // A sheet and a route are put in place first, so that finding both empty afterwards shows that
    // open() cleared them although it had no draft to show.
    void anUnknownDraftOpensNoReader()
    {
        m_off->model->setSheet(HomeSheet::of(HomeSheet::Kind::Wins));
        m_off->model->setRoute({Route::goal("g-x")});
        m_off->model->open(Route::approve("p-missing"));
        QVERIFY(m_off->model->route().isEmpty());
        QVERIFY(!m_off->model->sheet());
    }

    void canActNeedsASessionAndAnOpenWindow()
    {
        // Signed out, the answer is already no. Locking adds a second reason for the same no, and
        // the signal follows the combined answer, not each of its causes.
        QVERIFY(!m_off->model->canAct());
        QSignalSpy changes(m_off->model.get(), &AppModel::canActChanged);
        m_off->model->setLocked(true);
        QVERIFY(!m_off->model->canAct());
        QCOMPARE(changes.count(), 0); // still signed out: nothing changed for actions
    }

    // No session has named a time zone here, so the device's is used. The instant must equal the
    // fixture clock's, which shows that the model takes its time from that clock.
    void clockFallsBackToTheDeviceZone()
    {
        QCOMPARE(m_off->model->clock().timeZone(), QTimeZone::systemTimeZone());
        QCOMPARE(m_off->model->clock().now(), m_off->clock->now());
    }

    // A toast is armed only some time after it appears: the second one is not armed at 0.3 s and
    // is at 0.6 s. Each new toast starts its own arming and its own expiry.
    void toastsReplaceEachOtherAndExpire()
    {
        QSignalSpy toasts(m_off->model.get(), &AppModel::toastChanged);
        m_off->model->showToast("First");
        const QUuid first = m_off->model->toast()->id;
        QVERIFY(!m_off->model->toastArmed());
        advanceSettled(*m_off->clock, 1.0);
        QVERIFY(m_off->model->toastArmed());

        m_off->model->showToast("Second", {.tone = Toast::Tone::Success});
        QVERIFY(m_off->model->toast()->id != first);
        QCOMPARE(m_off->model->toast()->text, QStringLiteral("Second"));
        QVERIFY(!m_off->model->toastArmed());
        advanceSettled(*m_off->clock, 0.3);
        QVERIFY(!m_off->model->toastArmed()); // the first timer does not arm the second toast
        advanceSettled(*m_off->clock, 0.3);
        QVERIFY(m_off->model->toastArmed());
        // The first toast would have gone at 6 s from its start; the second stays.
        advanceSettled(*m_off->clock, 4.5);
        // The clock now stands at 6.1 s from the first toast's start but only 5.1 s from the
        // second's, so an expiry timer left from the first would have removed the wrong toast.
        QVERIFY(m_off->model->toast());
        advanceSettled(*m_off->clock, 1.0);
        QVERIFY(!m_off->model->toast());
        // Shown, replaced and expired make three. Arming does not count as a toast change.
        QCOMPARE(toasts.count(), 3);
    }

    // Same id: the new text, label and tone are stored without a change notice.
    void sameToastRewrittenIsStoredQuietly()
    {
        m_off->model->showToast("One");
        // The spy starts after showToast, so only the writes through setToast are counted.
        QSignalSpy toasts(m_off->model.get(), &AppModel::toastChanged);
        Toast same = *m_off->model->toast();
        same.text = "Other words";
        same.undoLabel = QStringLiteral("Take back");
        same.tone = Toast::Tone::Failure;
        m_off->model->setToast(same);
        QCOMPARE(toasts.count(), 0);
        QCOMPARE(m_off->model->toast()->text, QStringLiteral("Other words"));
        QCOMPARE(m_off->model->toast()->undoLabel, std::optional<QString>(QStringLiteral("Take back")));
        QCOMPARE(m_off->model->toast()->tone, Toast::Tone::Failure);

        // Everything but the id is equal here, and the change is still announced: the id alone
        // decides whether it is a new toast.
        Toast other = same;
        other.id = QUuid::createUuid();
        m_off->model->setToast(other);
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(m_off->model->toast()->id, other.id);
    }

    // title is the menu's wording and label the button's. They part in the last row, where the
    // menu entry is withheld but the button stays.
    void undoTitlesFollowTheAction_data()
    {
        QTest::addColumn<bool>("withAction");
        QTest::addColumn<QString>("undoName");
        QTest::addColumn<bool>("menuUndo");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::newRow("no action") << false << "" << true << ""
                                   << "";
        QTest::newRow("plain") << true << "" << true << "Undo"
                               << "Undo";
        QTest::newRow("named") << true << "Done" << true << "Undo Done"
                               << "Undo";
        QTest::newRow("kept out of the menu") << true << "Done" << false << ""
                                              << "Undo";
    }
    void undoTitlesFollowTheAction()
    {
        QFETCH(bool, withAction);
        QFETCH(QString, undoName);
        QFETCH(bool, menuUndo);
        QFETCH(QString, title);
        QFETCH(QString, label);
        int runs = 0;
        // The label is given in every row, so the "no action" row shows that it is dropped when
        // there is no undo to run.
        AppModel::ToastOptions options{.undoLabel = QStringLiteral("Undo"), .undoName = undoName, .menuUndo = menuUndo};
        if (withAction)
            options.undo = [&runs] { return noteUndo(&runs); };
        m_off->model->showToast("Marked done", options);
        // value_or folds "no title" and "empty title" together, so the rows can write both as an
        // empty string.
        QCOMPARE(m_off->model->toastUndoTitle().value_or(QString()), title);
        QCOMPARE(m_off->model->toast()->undoLabel.value_or(QString()), label);
        // undoToast takes the toast down even when it has no action; the count then stays 0.
        awaitTask(m_off->model->undoToast());
        QVERIFY(!m_off->model->toast());
        QCOMPARE(runs, withAction ? 1 : 0);
    }

    // When a toast with an undo button goes away, a tap meant for the button could hit what lies
    // beneath. The model therefore guards the last noted frame for a short while.
    void aToastWithUndoHoldsTapsUnderItsPlace()
    {
        int runs = 0;
        m_off->model->showToast("Snoozed",
                                {.undoLabel = QStringLiteral("Undo"), .undo = [&runs] { return noteUndo(&runs); }});
        // The frame is noted while the toast is up, because the guard set at dismissal covers that
        // place. The probe at (10, 510), 20 by 20, lies wholly inside it.
        m_off->model->noteToastFrame(QRectF(0, 500, 300, 40));
        m_off->model->dismissToast();
        QVERIFY(m_off->model->toastBandActive());
        const qint64 now = m_off->clock->elapsedMs();
        // The place is covered at 1100 ms after dismissal and free at 1200 ms, which is why the
        // clock is then advanced by 1.2 s to see the band end.
        QVERIFY(m_off->model->tapGuard().vacancy()->covers(QRectF(10, 510, 20, 20), now + 1100));
        QVERIFY(!m_off->model->tapGuard().vacancy()->covers(QRectF(10, 510, 20, 20), now + 1200));
        advanceSettled(*m_off->clock, 1.2);
        QVERIFY(!m_off->model->toastBandActive());

        // Without an undo button nothing is held back.
        m_off->model->showToast("Saved");
        m_off->model->noteToastFrame(QRectF(0, 0, 10, 10));
        m_off->model->dismissToast();
        QVERIFY(!m_off->model->toastBandActive());
    }

    // The chip's choices go through the account page's area, as the view sends them.
    void updatePromptFollowsEventsAndChoices()
    {
        int installs = 0;
        AccountArea *chip = m_off->model->account();
        QSignalSpy prompts(m_off->model.get(), &AppModel::updatePromptChanged);
        // The spy is already running, so the single change counted below also shows that this call
        // changed nothing and that finding 2.1 twice announced it once.
        chip->startUpdateInstall(); // nothing to install
        m_off->model->apply(UpdatePrompt::Event::found("2.1"));
        m_off->model->apply(UpdatePrompt::Event::found("2.1"));
        QCOMPARE(prompts.count(), 1);
        QVERIFY(chip->updateShown());
        chip->dismissUpdate();
        // The dismissed state keeps its version. Finding 2.2 later is then a new offer and brings
        // the card back.
        QCOMPARE(m_off->model->updatePrompt(), UpdatePrompt::dismissed("2.1"));
        QVERIFY(!chip->updateShown());
        // Checked inside the handler because the prompt must already read "installing" by the time
        // the request goes out.
        connect(m_off->model.get(), &AppModel::updateInstallRequested, this, [&] {
            ++installs;
            QCOMPARE(m_off->model->updatePrompt(), UpdatePrompt::installing("2.2"));
        });
        chip->startUpdateInstall(); // dismissed: the card is gone, nothing runs
        QCOMPARE(installs, 0);
        m_off->model->apply(UpdatePrompt::Event::found("2.2"));
        chip->startUpdateInstall();
        QCOMPARE(installs, 1);
        QVERIFY(chip->updateInstalling());
        // A failure returns to the offer of the same version, so the install can be tried again.
        m_off->model->apply(UpdatePrompt::Event::of(UpdatePrompt::Event::Kind::Failed));
        QCOMPARE(m_off->model->updatePrompt(), UpdatePrompt::available("2.2"));
        m_off->model->manualRefresh(); // no host callbacks and no session: still fine
    }

    // The replies show the order of the checks. Blank words are refused before the missing session
    // is mentioned, and a locked window is named before the missing session, since the last call
    // is both locked and signed out.
    void signedOutRefreshAndStepsSendNothing()
    {
        awaitTask(m_off->model->refresh());
        QCOMPARE(awaitTask(m_off->model->addStep("g-launch", "   ")),
                 std::optional<QString>("Give the task a few words first."));
        QCOMPARE(awaitTask(m_off->model->addStep("g-launch", "Call Sam")), std::optional<QString>("Sign in first."));
        m_off->model->setLocked(true);
        QCOMPARE(awaitTask(m_off->model->addStep("g-launch", "Call Sam")),
                 std::optional<QString>("Unlock Vezaru first."));
    }
};

// The Q_OBJECT class is defined in this source file, so its generated .moc has to be included
// after the class.
VEZARU_TEST_MAIN(TestAppModelState)
#include "tst_appmodelstate.moc"
