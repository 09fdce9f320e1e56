#include "SessionBundles.h"
#include "StandinHarness.h"
#include "StandinWire.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/GoalsArea.h"
#include "goals/NewGoalNonce.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The goals area on a session bundle alone, without the application model:
// the stand-in's client and stores, and hooks that stand for the root's lock,
// toast, haptics, visit count, home read, sheet, pages and kept goal.
class TestGoalsBundle : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> standin; // the stand-in, its clock and a signed-in client
    std::unique_ptr<DashStores> stores;
    std::unique_ptr<GoalsArea> area;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    bool locked = false;
    QStringList toasts;
    std::function<QCoro::Task<>()> undo;
    QList<HapticWord> haptics;
    int counted = 0;
    int homeReads = 0;
    std::optional<HomeSheet> sheet;
    QList<GoalRoute> route;
    QStringList kept;
    QList<GoalMoment> moments;

    static inline const QString addPath = QStringLiteral("/api/dash/goal-task-add");
    static inline const QString setPath = QStringLiteral("/api/dash/goal-task-set");

    static QCoro::Task<> nothing() { co_return; }
    // The outcome has no empty value for the test's wait to start from.
    static QCoro::Task<std::optional<NewGoalOutcome>> optionally(QCoro::Task<NewGoalOutcome> task)
    {
        co_return co_await task;
    }

    SessionBundle bundle()
    {
        SessionBundle session = SessionBundles::bundle(*standin, stores.get());
        session.goals = stores->goals.get();
        session.locked = [this] { return locked; };
        session.toast = [this](const QString &text) { toasts << text; };
        session.homeLayout = [] { return true; };
        session.refreshHome = [this] {
            ++homeReads;
            return nothing();
        };
        session.toastWith = [this](const QString &text, AppToastOptions options) {
            toasts << text;
            undo = std::move(options.undo);
        };
        session.haptic = [this](HapticWord word) { haptics << word; };
        session.countDone = [this] { ++counted; };
        session.showMoment = [this](const GoalMoment &moment) { moments << moment; };
        session.showSheet = [this](const std::optional<HomeSheet> &next) { sheet = next; };
        session.sheet = [this] { return sheet; };
        session.route = [this] { return route; };
        session.setRoute = [this](const QList<GoalRoute> &next) { route = next; };
        session.keep = [this](const QString &goalId) { kept << goalId; };
        return session;
    }
    Plan plan(const QString &goalId) { return *stores->goals->value()->plan(goalId); }
    GoalTask step(const QString &goalId, const QString &taskId)
    {
        for (const GoalTask &task : plan(goalId).tasks) {
            if (task.id == taskId)
                return task;
        }
        qFatal("no such step");
    }
    QString shownStatus(const QString &taskId)
    {
        return area->steps()->get(area->steps()->indexOf(taskId)).value(QStringLiteral("status")).toString();
    }
    int writes(const QString &path) { return countRequests(*standin->server, path, "POST"); }

private Q_SLOTS:
    void init()
    {
        standin = std::make_unique<StandinHarness>();
        stores = SessionBundles::stores(*standin);
        area = std::make_unique<GoalsArea>(standin->clock.get());
        for (QAbstractItemModel *list :
             {static_cast<QAbstractItemModel *>(area->plans()), static_cast<QAbstractItemModel *>(area->steps())})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                list, QAbstractItemModelTester::FailureReportingMode::QtTest));
        area->beginSession(bundle());
        QVERIFY(awaitTask(stores->goals->refresh(true)));
        area->setGoalId(QStringLiteral("g-launch"));
    }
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
        counted = homeReads = 0;
        sheet.reset();
        route.clear();
        kept.clear();
        moments.clear();
    }

    void aReadFillsThePlansAndTheShownGoalsSteps()
    {
        QCOMPARE(area->plans()->count(), 4);
        QCOMPARE(area->steps()->count(), 6);
        QCOMPARE(area->steps()->get(0).value(QStringLiteral("taskId")).toString(), QStringLiteral("t-freeze"));
        QVERIFY(area->edits());
    }

    void anAddedStepReachesTheStandinAndJoinsTheList()
    {
        QSignalSpy added(area.get(), &GoalsArea::stepAdded);
        area->addStep(QStringLiteral("g-launch"), QStringLiteral("  Book the venue "), QString());
        QVERIFY(area->busy());
        QVERIFY(added.wait());
        QCOMPARE(added.first().at(1).toBool(), true);
        QCOMPARE(area->problem(), QString());
        QCOMPARE(writes(addPath), 1);
        QCOMPARE(area->steps()->count(), 7);
        QCOMPARE(area->steps()->get(6).value(QStringLiteral("title")).toString(), QStringLiteral("Book the venue"));
    }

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
        QCOMPARE(awaitTask(area->sendStep(QStringLiteral("g-launch"), QStringLiteral("Book the venue"), QString())),
                 std::optional<QString>(problem));
        QCOMPARE(writes(addPath), 0);
    }

    void aTickShowsAtOnceIsSavedAndUndoneFromTheToast()
    {
        auto tick = area->setStepStatus(plan("g-launch"), step("g-launch", "t-notes"), QStringLiteral("done"), true);
        // On screen before the service answers.
        QCOMPARE(shownStatus(QStringLiteral("t-notes")), QStringLiteral("done"));
        QCOMPARE(toasts, QStringList{QStringLiteral("Done: ") + step("g-launch", "t-notes").title});
        QVERIFY(awaitTask(tick));
        QCOMPARE(heldStepField(*standin->server, "g-launch", "t-notes", "status"), QStringLiteral("done"));
        QCOMPARE(counted, 1);
        QCOMPARE(homeReads, 1);
        QCOMPARE(haptics, QList<HapticWord>{HapticWord::press});

        QVERIFY(undo);
        awaitTask(undo());
        awaitTask(area->edits()->settled());
        QCOMPARE(heldStepField(*standin->server, "g-launch", "t-notes", "status"), QStringLiteral("open"));
        QCOMPARE(shownStatus(QStringLiteral("t-notes")), QStringLiteral("open"));
        QCOMPARE(haptics, (QList<HapticWord>{HapticWord::press, HapticWord::undone}));
    }

    void theLockKeepsStepEditsOffTheService()
    {
        locked = true;
        QVERIFY(!awaitTask(
            area->setStepStatus(plan("g-launch"), step("g-launch", "t-notes"), QStringLiteral("done"), true)));
        awaitTask(area->moveStep(plan("g-launch"), step("g-launch", "t-notes"), QStringLiteral("2025-03-04")));
        QCOMPARE(writes(setPath), 0);
        QCOMPARE(shownStatus(QStringLiteral("t-notes")), QStringLiteral("open"));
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
        QVERIFY(awaitTask(stores->crew->refresh(true)));
        route = {GoalRoute::goal(goal)};
        sheet = HomeSheet::goalSettings(goal);
        QCOMPARE(awaitTask(area->closeGoal(goal, way, std::nullopt, QStringLiteral("app"))), std::nullopt);
        QCOMPARE(writes(QStringLiteral("/api/dash/goal-close")), 1);
        QVERIFY(!stores->crew->value()->goal(goal));
        QVERIFY(!sheet);
        QCOMPARE(route.isEmpty(), leaves);
        QCOMPARE(toasts, toast.isEmpty() ? QStringList() : QStringList{toast});
    }

    void aSessionEndingWhileAPauseSettlesShowsNothingOfIt()
    {
        const QString goal = QStringLiteral("g-launch");
        route = {GoalRoute::goal(goal)};
        auto pausing = area->closeGoal(goal, QStringLiteral("paused"), std::nullopt, QStringLiteral("app"));
        QVERIFY(settleUntil([&] { return writes(QStringLiteral("/api/dash/goal-close")) == 1; }));
        area->endSession();
        QCOMPARE(awaitTask(std::move(pausing)), std::nullopt);
        QCOMPARE(route.size(), 1);
        QVERIFY(toasts.isEmpty());
    }

    void aKeptHelperAndARenameReachTheRoot()
    {
        const NewGoalOutcome started
            = *awaitTask(optionally(area->createGoal(QStringLiteral("learn to bake bread"), NewGoalNonce::fresh())));
        QCOMPARE(started.kind(), NewGoalOutcome::Kind::started);
        const QString goal = started.meet()->goalId;
        QCOMPARE(awaitTask(area->keepHelper(goal)), std::nullopt);
        QCOMPARE(kept, QStringList{goal});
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

    void aPageKeepsItsGoalsThreadWhileAnotherPageOfItShows()
    {
        QSignalSpy shown(area.get(), &GoalsArea::threadShown);
        QSignalSpy hidden(area.get(), &GoalsArea::threadHidden);
        area->pageShown(QStringLiteral("g-launch"));
        area->pageShown(QStringLiteral("g-launch"));
        area->pageHidden(QStringLiteral("g-launch"));
        QCOMPARE(shown.count(), 2);
        QCOMPARE(hidden.count(), 0);
        area->pageHidden(QStringLiteral("g-launch"));
        QCOMPARE(hidden.count(), 1);
        QCOMPARE(hidden.first().at(0).toString(), QStringLiteral("g-launch"));
    }

    void theSessionsEndEmptiesTheListsAndDropsItsEdits()
    {
        QPointer<GoalEdits> edits(area->edits());
        GoalPlansListModel *plans = area->plans();
        area->endSession();
        QCOMPARE(plans->count(), 0);
        QCOMPARE(area->steps()->count(), 0);
        QVERIFY(!area->edits());
        QVERIFY(QTest::qWaitFor([&] { return !edits; }));
        QVERIFY(!awaitTask(
            area->setStepStatus(plan("g-launch"), step("g-launch", "t-notes"), QStringLiteral("done"), true)));
        QCOMPARE(writes(setPath), 0);
        // The next session fills the same lists.
        area->beginSession(bundle());
        QCOMPARE(area->plans(), plans);
        QCOMPARE(plans->count(), 4);
        QCOMPARE(area->steps()->count(), 6);
    }
};

VEZARU_TEST_MAIN(TestGoalsBundle)
#include "tst_goalsbundle.moc"
