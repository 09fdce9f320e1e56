#include "SessionBundles.h"
#include "StandinHarness.h"
#include "StandinWire.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/goals/GoalsArea.h"
#include "goals/NewGoalNonce.h"

#include "conversation/ChatSession.h"

#include <QAbstractItemModelTester>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// The goals area on a session bundle alone, without the application model:
// the stand-in's client and stores, and hooks that stand for the root's lock,
// toast, haptics, visit count, home read, sheet, pages, kept goal, layout
// check and rejected session.
class TestGoalsBundle : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> standin; // the stand-in, its clock and a signed-in client
    // The session bundle carries a plain pointer into these stores, so they have to outlive the
    // area.
    std::unique_ptr<DashStores> stores;
    std::unique_ptr<GoalsArea> area;
    // Each tester watches one of the area's list models and reports a broken model contract as a
    // test failure. They point at the area's models, so they must go before the area does.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    bool locked = false;
    QStringList toasts;
    // The undo task of the latest toast shown with options. A case presses Undo by calling it.
    std::function<QCoro::Task<>()> undo;
    QList<HapticWord> haptics;
    int counted = 0;
    int homeReads = 0;
    // Both ends of the sheet hooks: the area reads this as the open sheet and showSheet overwrites
    // it. A case can put a sheet up first and then see it taken away.
    std::optional<HomeSheet> sheet;
    QList<Route> route;
    QStringList kept;
    QList<GoalMoment> moments;

    int layoutChecks = 0;
    int rejections = 0;
    // Gives each run its own settings file, so a seen time kept by one case can't turn up in the
    // next.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QSettings> defaults;

    static inline const QString addPath = QStringLiteral("/api/dash/goal-task-add");
    static inline const QString threadPath = QStringLiteral("/api/dash/goal-thread");
    static inline const QString capturePath = QStringLiteral("/api/dash/capture");
    static inline const QString setPath = QStringLiteral("/api/dash/goal-task-set");

    // A task with nothing to wait for, since the refreshHome hook has to return something the area
    // can await.
    static QCoro::Task<> nothing() { co_return; }
    // The outcome has no empty value for the test's wait to start from.
    static QCoro::Task<std::optional<NewGoalOutcome>> optionally(QCoro::Task<NewGoalOutcome> task)
    {
        co_return co_await task;
    }

    // The lock hook reads the field at each call, so a case can lock or unlock in the middle of a
    // session without beginning a new one.
    SessionBundle bundle()
    {
        SessionBundle session = SessionBundles::bundle(*standin, stores.get(), defaults.get());
        session.goals = stores->goals.get();
        session.locked = [this] { return locked; };
        session.toast = [this](const QString &text) { toasts << text; };
        return session;
    }
    // Hooks that record instead of acting. The route and the sheet are also read back from the
    // fixture, so the area sees its own changes to them. zoomToGoal, talk and announce do nothing,
    // so no case here notices a call to them.
    GoalsArea::Ways ways()
    {
        return {
            .homeLayout = [] { return true; },
            .toastWith =
                [this](const QString &text, AppToastOptions options) {
                    // Toasts with options go into the same list as plain ones, so one comparison
                    // covers the texts of both kinds in their order.
                    toasts << text;
                    undo = std::move(options.undo);
                },
            .haptic = [this](HapticWord word) { haptics << word; },
            .countDone = [this] { ++counted; },
            .showMoment = [this](const GoalMoment &moment) { moments << moment; },
            .refreshHome =
                [this] {
                    ++homeReads;
                    return nothing();
                },
            .showSheet = [this](const std::optional<HomeSheet> &next) { sheet = next; },
            .sheet = [this] { return sheet; },
            .route = [this] { return route; },
            .setRoute = [this](const QList<Route> &next) { route = next; },
            .keep = [this](const QString &goalId) { kept << goalId; },
            .zoomToGoal = [](const QString &) {},
            .talk = [](const QString &) {},
            .announce = [](const QString &) {},
            .rejected = [this] { ++rejections; },
            .checkHomeLayout = [this] { ++layoutChecks; },
        };
    }
    // Returns a copy, which stays good when a later read replaces the store's value. The store
    // must have been read and must hold the goal, or there is nothing behind the two dereferences.
    Plan plan(const QString &goalId) { return *stores->goals->value()->plan(goalId); }
    GoalTask step(const QString &goalId, const QString &taskId)
    {
        // The loop binds to a member of the temporary plan, which keeps the whole plan alive until
        // the loop ends.
        for (const GoalTask &task : plan(goalId).tasks) {
            if (task.id == taskId)
                return task;
        }
        // A wrong id is a mistake in the case itself, so the run stops instead of going on with an
        // empty step.
        qFatal("no such step");
    }
    QString shownStatus(const QString &taskId)
    {
        return area->steps()->get(area->steps()->indexOf(taskId)).value(QStringLiteral("status")).toString();
    }
    int writes(const QString &path) { return countRequests(*standin->server, path, "POST"); }
    // Counts from the start of the request log, so a case that compares an exact total clears the
    // log first.
    int threadReads() { return countRequests(*standin->server, threadPath); }
    // Runs the next poll pass and waits until its answers are in, so no read
    // is still open while the clock moves on.
    void passAndSettle(int expectedReads, const QString &goal)
    {
        // Slightly more than one interval, so that one pass is surely due and the next one is not.
        advanceSettled(*standin->clock, GoalsArea::goalPollSeconds + 0.1, 0.5);
        // QVERIFY leaves only this helper: when the wait runs out the failure is recorded, but the
        // calling case goes on with its next line.
        QVERIFY(settleUntil([&] {
            return threadReads() == expectedReads && !area->goalThread(goal)->isLoading()
                && !stores->goals->isLoading() && !stores->crew->isLoading();
        }));
    }

private Q_SLOTS:
    // Runs before each test function and each data row. The order counts: the area takes the clock
    // and the hooks, bundle() needs the stores and the settings, and the cases expect the plans to
    // be read already.
    void init()
    {
        standin = std::make_unique<StandinHarness>();
        stores = SessionBundles::stores(*standin);
        folder = std::make_unique<QTemporaryDir>();
        defaults = std::make_unique<QSettings>(folder->filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        GoalsArea::ThreadSetup threads;
        threads.baseURL = standin->baseUrl();
        // The threads run on the same clock as the area, so one advance moves both.
        threads.options.clock = standin->clock.get();
        area = std::make_unique<GoalsArea>(standin->clock.get(), ways(), threads);
        // The casts give the braced list a single element type, which the loop needs and two
        // different model classes would not give it.
        for (QAbstractItemModel *list :
             {static_cast<QAbstractItemModel *>(area->plans()), static_cast<QAbstractItemModel *>(area->steps())})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                list, QAbstractItemModelTester::FailureReportingMode::QtTest));
        // The testers are already in place here, so they also watch the lists being filled for the
        // first time.
        area->beginSession(bundle());
        QVERIFY(awaitTask(stores->goals->refresh(true)));
        area->setGoalId(QStringLiteral("g-launch"));
    }
    // Runs after each row, failed ones too. Testers go before the area, the area before the stores
    // and the clock, and the settings before their folder, because QSettings can still write its
    // file when destroyed. The plain fields are cleared by hand, as Qt Test runs all cases on one
    // object.
    void cleanup()
    {
        testers.clear();
        area.reset();
        stores.reset();
        standin.reset();
        locked = false;
        toasts.clear();
        undo = nullptr;
        haptics.clear();
        counted = homeReads = layoutChecks = rejections = 0;
        defaults.reset();
        folder.reset();
        sheet.reset();
        route.clear();
        kept.clear();
        moments.clear();
    }

    void aReadFillsThePlansAndTheShownGoalsSteps()
    {
        QCOMPARE(area->plans()->count(), 4);
        // The steps list follows the goal picked in init(), so these six are the steps of g-launch
        // alone.
        QCOMPARE(area->steps()->count(), 6);
        QCOMPARE(area->steps()->get(0).value(QStringLiteral("taskId")).toString(), QStringLiteral("t-freeze"));
        QVERIFY(area->edits());
    }

    void anAddedStepReachesTheStandinAndJoinsTheList()
    {
        QSignalSpy added(area.get(), &GoalsArea::stepAdded);
        // The title is padded on purpose: the row checked at the end has lost the spaces on both
        // sides.
        area->addStep(QStringLiteral("g-launch"), QStringLiteral("  Book the venue "), QString());
        // No event has been handled since the call, so busy() has to be set by addStep() itself
        // and not by the answer.
        QVERIFY(area->busy());
        QVERIFY(added.wait());
        QCOMPARE(added.first().at(1).toBool(), true);
        QCOMPARE(area->problem(), QString());
        QCOMPARE(writes(addPath), 1);
        // The six steps from init() and the new one, which goes to the end, at index 6.
        QCOMPARE(area->steps()->count(), 7);
        QCOMPARE(area->steps()->get(6).value(QStringLiteral("title")).toString(), QStringLiteral("Book the venue"));
    }

    // The row that doesn't lock signs out instead, so both refusals share one body and differ only
    // in the text they expect.
    void aLockedOrSignedOutAreaSendsNoStep_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::addColumn<QString>("problem");
        QTest::newRow("locked") << true << SessionBundle::lockedText;
        QTest::newRow("signed out") << false << "Sign in first.";
    }
    void aLockedOrSignedOutAreaSendsNoStep()
    {
        QFETCH(bool, lock);
        QFETCH(QString, problem);
        locked = lock;
        if (!lock)
            area->endSession();
        // The task ends with the problem text. Together with the zero writes below, this shows
        // that the area refused by itself and did not pass on an answer of the service.
        QCOMPARE(awaitTask(area->sendStep(QStringLiteral("g-launch"), QStringLiteral("Book the venue"), QString())),
                 std::optional<QString>(problem));
        QCOMPARE(writes(addPath), 0);
    }

    void aTickShowsAtOnceIsSavedAndUndoneFromTheToast()
    {
        // The task is held and not awaited yet, so the next checks see what the call did before
        // its write was answered.
        auto tick = area->setStepStatus(plan("g-launch"), step("g-launch", "t-notes"), QStringLiteral("done"), true);
        // On screen before the service answers.
        QCOMPARE(shownStatus(QStringLiteral("t-notes")), QStringLiteral("done"));
        QCOMPARE(toasts, QStringList{QStringLiteral("Done: ") + step("g-launch", "t-notes").title});
        QVERIFY(awaitTask(tick));
        QCOMPARE(heldStepField(*standin->server, "g-launch", "t-notes", "status"), QStringLiteral("done"));
        QCOMPARE(counted, 1);
        QCOMPARE(homeReads, 1);
        QCOMPARE(haptics, QList<HapticWord>{HapticWord::press});

        // Calling an empty function would throw, so the case ends here if the toast offered no
        // undo.
        QVERIFY(undo);
        awaitTask(undo());
        // The record is compared only once the edits have come to rest, or the undo's write might
        // still be open.
        awaitTask(area->edits()->settled());
        QCOMPARE(heldStepField(*standin->server, "g-launch", "t-notes", "status"), QStringLiteral("open"));
        QCOMPARE(shownStatus(QStringLiteral("t-notes")), QStringLiteral("open"));
        // The extra brackets keep the comma in the braced list from splitting the macro's
        // arguments.
        QCOMPARE(haptics, (QList<HapticWord>{HapticWord::press, HapticWord::undone}));
    }

    void theLockKeepsStepEditsOffTheService()
    {
        locked = true;
        // The task answers false for a tick that was not saved, while the same tick answers true
        // in the case above.
        QVERIFY(!awaitTask(
            area->setStepStatus(plan("g-launch"), step("g-launch", "t-notes"), QStringLiteral("done"), true)));
        awaitTask(area->moveStep(plan("g-launch"), step("g-launch", "t-notes"), QStringLiteral("2025-03-04")));
        QCOMPARE(writes(setPath), 0);
        QCOMPARE(shownStatus(QStringLiteral("t-notes")), QStringLiteral("open"));
        // Without the lock this tick shows its toast at once; a refused one must not claim that
        // the step is done.
        QVERIFY(toasts.isEmpty());
    }

    // Closing reaches the stand-in, reads the home again and takes the goal's
    // sheet with it; a pause also leaves its page with a toast.
    void closingAGoalTakesItsSheetAndPage_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<QString>("toast");
        QTest::newRow("paused") << "paused" << true << "Paused. Launch the Northwind beta waits on Wins.";
        QTest::newRow("done") << "done" << false << "";
    }
    void closingAGoalTakesItsSheetAndPage()
    {
        QFETCH(QString, way);
        QFETCH(bool, leaves);
        QFETCH(QString, toast);
        const QString goal = QStringLiteral("g-launch");
        // init() asks only for the plans. The crew is read here so that the goal's absence further
        // down is the work of the close.
        QVERIFY(awaitTask(stores->crew->refresh(true)));
        route = {Route::goal(goal)};
        sheet = HomeSheet::goalSettings(goal);
        // An empty answer means there was no problem; a refused close answers with the text to
        // show.
        QCOMPARE(awaitTask(area->closeGoal(goal, way, std::nullopt, QStringLiteral("app"))), std::nullopt);
        QCOMPARE(writes(QStringLiteral("/api/dash/goal-close")), 1);
        QVERIFY(!stores->crew->value()->goal(goal));
        QVERIFY(!sheet);
        QCOMPARE(route.isEmpty(), leaves);
        // An empty expected text stands for no toast at all, not for a toast without words.
        QCOMPARE(toasts, toast.isEmpty() ? QStringList() : QStringList{toast});
    }

    void aSessionEndingWhileAPauseSettlesShowsNothingOfIt()
    {
        const QString goal = QStringLiteral("g-launch");
        route = {Route::goal(goal)};
        auto pausing = area->closeGoal(goal, QStringLiteral("paused"), std::nullopt, QStringLiteral("app"));
        QVERIFY(settleUntil([&] { return writes(QStringLiteral("/api/dash/goal-close")) == 1; }));
        area->endSession();
        QCOMPARE(awaitTask(std::move(pausing)), std::nullopt);
        // The paused row above empties the route and shows a toast after the same close; here both
        // are left as they were.
        QCOMPARE(route.size(), 1);
        QVERIFY(toasts.isEmpty());
    }

    void aKeptHelperAndARenameReachTheRoot()
    {
        const NewGoalOutcome started
            = *awaitTask(optionally(area->createGoal(QStringLiteral("learn to bake bread"), NewGoalNonce::fresh())));
        QCOMPARE(started.kind(), NewGoalOutcome::Kind::started);
        // The comparison above ends the case for another kind of outcome, so meet() is opened only
        // for a goal that was started.
        const QString goal = started.meet()->goalId;
        QCOMPARE(awaitTask(area->keepHelper(goal)), std::nullopt);
        QCOMPARE(kept, QStringList{goal});
        // The goal did not exist when init() ran and this case never reads the crew itself, so it
        // is found only because the area had the crew read.
        QVERIFY(stores->crew->value()->goal(goal));
        // The plans were read again too, after the one read of the set-up.
        QCOMPARE(countRequests(*standin->server, QStringLiteral("/api/dash/goals"), "GET"), 2);

        const RenameOutcome renamed = awaitTask(area->renameHelper(goal, QStringLiteral("Nova"), true));
        QCOMPARE(renamed.kind, RenameOutcome::Kind::renamed);
        QCOMPARE(moments.size(), 1);
        QCOMPARE(moments.first().kind, GoalMoment::Kind::renamed);
        QCOMPARE(moments.first().goalId, goal);
        QCOMPARE(stores->crew->value()->goal(goal)->helper.name, QStringLiteral("Nova"));
    }

    void theLockKeepsGoalWritesOffTheService()
    {
        locked = true;
        // The lock's text comes back as the answer of each call and is not shown by the area,
        // which is why the toasts stay empty below.
        const std::optional<QString> refused(SessionBundle::lockedText);
        QCOMPARE(awaitTask(area->setGoalOutcome(QStringLiteral("g-launch"), QStringLiteral("missed"), "app")), refused);
        QCOMPARE(awaitTask(area->closeGoal(QStringLiteral("g-launch"), QStringLiteral("paused"), std::nullopt, "app")),
                 refused);
        QCOMPARE(awaitTask(area->keepHelper(QStringLiteral("g-launch"))), refused);
        QCOMPARE(countRequests(*standin->server, QStringLiteral("/api/dash/goal-close"), "POST")
                     + countRequests(*standin->server, QStringLiteral("/api/dash/goal-outcome"), "POST")
                     + countRequests(*standin->server, QStringLiteral("/api/dash/goal-helper"), "POST"),
                 0);
        QVERIFY(toasts.isEmpty() && kept.isEmpty());
    }

    // The goal's thread is polled while at least one page shows it: a page
    // leaving never stops the polling of a page of the same goal that came meanwhile.
    void aShownGoalsThreadIsPolledUntilItsLastPageGoes()
    {
        const QString goal = QStringLiteral("g-launch");
        // Forgets the read of the plans made in init(); the count of plan reads below has to start
        // at zero.
        standin->server->clearRequestLog();
        area->pageShown(goal);
        QVERIFY(settleUntil([&] { return threadReads() == 1 && !area->goalThread(goal)->isLoading(); }));
        QVERIFY(area->goalThread(goal)->value());
        // Each page that comes restarts the poller; only a new visit asks for the opening.
        area->pageShown(goal);
        QVERIFY(settleUntil([&] { return threadReads() == 2 && !area->goalThread(goal)->isLoading(); }));
        QCOMPARE(countQueried(*standin->server, threadPath, QStringLiteral("open=1")), 1);
        // Two pages came and one goes, so one is left and the polling goes on. The second
        // pageHidden() further down leaves none.
        area->pageHidden(goal);
        QVERIFY(area->isPollingGoal(goal));
        passAndSettle(3, goal);
        QCOMPARE(countRequests(*standin->server, QStringLiteral("/api/dash/goals")), 0);
        // The second page restarted the poller with read 2, the pass before this was read 3 and
        // this one is read 4: the third pass since the restart.
        passAndSettle(4, goal);
        // Every third pass reads the plans and the home too, then has the layout checked.
        QCOMPARE(countRequests(*standin->server, QStringLiteral("/api/dash/goals")), 1);
        QCOMPARE(countRequests(*standin->server, QStringLiteral("/api/dash/crew")), 1);
        QCOMPARE(layoutChecks, 1);

        area->pageHidden(goal);
        QVERIFY(!area->isPollingGoal(goal));
        // Time enough for three more passes if a poller were still alive, so a total that stays at
        // 4 shows it has stopped.
        advanceSettled(*standin->clock, 3 * GoalsArea::goalPollSeconds, 0.5);
        // A pass the clock woke would have its read loading, or counted.
        QVERIFY(!area->goalThread(goal)->isLoading());
        QCOMPARE(threadReads(), 4);
    }

    void aLockedAreaPollsNothingUntilUnlocked()
    {
        // Not the goal picked with setGoalId(): polling follows the pages shown, whatever the
        // steps list holds.
        const QString goal = QStringLiteral("g-lisbon");
        standin->server->clearRequestLog();
        locked = true;
        area->pageShown(goal);
        // A pass comes due under the lock. It must send nothing and yet leave the poller running,
        // because the read after unlocking comes without another pageShown().
        advanceSettled(*standin->clock, GoalsArea::goalPollSeconds + 0.1, 0.5);
        QVERIFY(!area->goalThread(goal)->isLoading());
        QCOMPARE(threadReads(), 0);
        locked = false;
        passAndSettle(1, goal);
        // The locked passes did not use up the visit's opening: the first read that goes out still
        // asks for it.
        QCOMPARE(countQueried(*standin->server, threadPath, QStringLiteral("open=1")), 1);
    }

    void aChatPostReachesTheHelperAndItsThreadIsReadAgain()
    {
        const QString goal = QStringLiteral("g-launch");
        standin->server->clearRequestLog();
        locked = true;
        awaitTask(area->sendToGoal(goal, QStringLiteral("Any news?")));
        QCOMPARE(countRequests(*standin->server, capturePath), 0);
        locked = false;
        awaitTask(area->sendToGoal(goal, QStringLiteral("Any news?")));
        QCOMPARE(countRequests(*standin->server, capturePath), 1);
        // No page was shown in this case, so no poller runs and this one read is the one that
        // follows the post.
        QCOMPARE(threadReads(), 1);
        const ThreadStore *thread = area->goalThread(goal);
        QVERIFY(thread->value());
        const QList<ThreadRow> &rows = thread->value()->items;
        QVERIFY(std::any_of(rows.begin(), rows.end(), [](const ThreadRow &row) { return row.text == u"Any news?"; }));
        QVERIFY(area->goalChat(goal)->outgoing().isEmpty());
    }

    void theSessionsEndDropsItsThreadsAndTheirPollers()
    {
        const QString goal = QStringLiteral("g-launch");
        area->pageShown(goal);
        QVERIFY(settleUntil([&] { return !area->goalThread(goal)->isLoading(); }));
        // A QPointer turns null when its object is destroyed, which is how the case can look at
        // both after the session's end.
        QPointer<ThreadStore> thread(area->goalThread(goal));
        QPointer<ChatSession> chat(area->goalChat(goal));
        QCOMPARE(thread->api(), standin->api.get());
        area->endSession();
        // Checked with no turn of the event loop in between, so both must be destroyed within
        // endSession() and not some time later.
        QVERIFY(!thread && !chat);
        QVERIFY(!area->isPollingGoal(goal));
        standin->server->clearRequestLog();
        advanceSettled(*standin->clock, 2 * GoalsArea::goalPollSeconds, 0.5);
        QCOMPARE(threadReads(), 0);

        // Signed out, a goal's thread reads without a token.
        ThreadStore *signedOut = area->goalThread(goal);
        QVERIFY(signedOut && signedOut->api() && signedOut->api() != standin->api.get());
        awaitTask(signedOut->refresh());
        QVERIFY(!standin->server->requestLog().constLast().bearer);
        // A read made while signed out must not count as the service turning down a session.
        QCOMPARE(rejections, 0);

        // The next session makes it anew on its own client.
        QPointer<ThreadStore> old(signedOut);
        // The signed-out thread has to go here, or the new session would read on through a client
        // without its token.
        area->beginSession(bundle());
        QVERIFY(!old);
        ThreadStore *fresh = area->goalThread(goal);
        QCOMPARE(fresh->api(), standin->api.get());
        QCOMPARE(fresh->client(), SessionBundles::client);
        QVERIFY(awaitTask(fresh->refresh()));
    }

    void anUnauthorizedThreadReadRejectsTheSession()
    {
        // Scripted for the exact query of a visit's first read, so it is the read started by
        // pageShown() that gets the 401.
        standin->server->scriptReply(threadPath + QStringLiteral("?goal=g-launch&open=1"), 401, "{}");
        area->pageShown(QStringLiteral("g-launch"));
        QVERIFY(settleUntil([&] { return rejections == 1; }));
    }

    void goalSeenTimesBelongToTheSessionsClient()
    {
        // The slashes would split a settings key into groups if the id were put into it as it
        // stands.
        const QString goal = QStringLiteral("g-1/../x&y");
        const QDateTime at = QDateTime::fromSecsSinceEpoch(1'765'000'500, Qt::UTC);
        QVERIFY(!area->goalSeen(goal));
        area->markGoalSeen(goal, at);
        QCOMPARE(area->goalSeen(goal), at);
        const QStringList keys = defaults->allKeys();
        QCOMPARE(keys.size(), 1);
        QVERIFY(keys.first().contains(SessionBundles::client));
        // An id cannot reach into another settings group.
        QVERIFY(!keys.first().contains(u'/'));
        // Signed out nothing is read or kept.
        area->endSession();
        QVERIFY(!area->goalSeen(goal));
        area->markGoalSeen(QStringLiteral("g-10k"), at);
        // Still the one key from before: the mark made after the session's end was dropped.
        QCOMPARE(defaults->allKeys().size(), 1);
    }

    void theSessionsEndEmptiesTheListsAndDropsItsEdits()
    {
        QPointer<GoalEdits> edits(area->edits());
        // The pointer is kept to show that the same list object is emptied and filled again, so a
        // view that holds it needs no new model.
        GoalPlansListModel *plans = area->plans();
        area->endSession();
        QCOMPARE(plans->count(), 0);
        QCOMPARE(area->steps()->count(), 0);
        QVERIFY(!area->edits());
        // The area lets go of its edits at once, but the object itself may be destroyed only when
        // the event loop runs, hence the wait.
        QVERIFY(QTest::qWaitFor([&] { return !edits; }));
        // plan() and step() still work here, because the stores belong to the fixture and keep
        // their value after the session's end.
        QVERIFY(!awaitTask(
            area->setStepStatus(plan("g-launch"), step("g-launch", "t-notes"), QStringLiteral("done"), true)));
        QCOMPARE(writes(setPath), 0);
        // The next session fills the same lists.
        area->beginSession(bundle());
        QCOMPARE(area->plans(), plans);
        // Nothing is read in between, so the list is filled from the value the store still holds.
        QCOMPARE(plans->count(), 4);
        // setGoalId() is not called again: the picked goal stays picked from one session to the
        // next.
        QCOMPARE(area->steps()->count(), 6);
    }
};

VEZARU_TEST_MAIN(TestGoalsBundle)
#include "tst_goalsbundle.moc"
