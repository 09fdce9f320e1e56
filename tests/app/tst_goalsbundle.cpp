#include "SessionBundles.h"
#include "StandinHarness.h"
#include "StandinWire.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/GoalsArea.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The goals area on a session bundle alone, without the application model:
// the stand-in's client and stores, and hooks that stand for the root's lock,
// toast, haptics, visit count and home read.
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

    static inline const QString addPath = QStringLiteral("/api/dash/goal-task-add");
    static inline const QString setPath = QStringLiteral("/api/dash/goal-task-set");

    static QCoro::Task<> nothing() { co_return; }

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
        session.showMoment = [](const GoalMoment &) {};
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
