#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/goals/GoalsArea.h"
#include "app/home/HomeArea.h"
#include "conversation/ReplyFileCache.h"
#include "goals/GoalEdits.h"
#include "goals/Plan.h"

#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// The path that step writes go to, used both to script replies and to count requests.
const QString taskSet = QStringLiteral("/api/dash/goal-task-set");

// Builds a step that need not exist in the service; the day is empty unless given.
GoalTask step(const QString &id, const QString &status, const QString &day = {})
{
    GoalTask task;
    task.id = id;
    task.title = QStringLiteral("Step ") + id;
    task.status = status;
    task.day = day;
    return task;
}

// A plan of `done` done steps, then `open` open ones, then `other` steps of another status.
Plan planOf(const QString &goalId, int done, int open, int other = 0)
{
    // The ids are numbered from 0 within each group, and the order of the groups matters: with 4
    // done and 5 open, indexes 0 to 3 are d0 to d3 and index 4 is o0, so tasks.at(done) is the
    // first open step.
    Plan plan;
    plan.id = goalId;
    for (int i = 0; i < done; ++i)
        plan.tasks.append(step(QStringLiteral("d%1").arg(i), QStringLiteral("done")));
    for (int i = 0; i < open; ++i)
        plan.tasks.append(step(QStringLiteral("o%1").arg(i), QStringLiteral("open")));
    for (int i = 0; i < other; ++i)
        plan.tasks.append(step(QStringLiteral("x%1").arg(i), QStringLiteral("skipped")));
    return plan;
}

} // namespace

// Ticks and moves of steps through the application model, against the stand-in.
class TestAppModelSteps : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;

    // Fetched from the fixture on each call, because init() replaces the fixture before every
    // test.
    AppModel &model() { return *f->model; }
    QString toastText() { return model().toast() ? model().toast()->text : QString(); }

    // The held plan and step, as a plan screen passes them.
    Plan heldPlan(const QString &goalId)
    {
        // Returns a copy, so a plan kept by a test does not follow later edits. The goals must be
        // loaded before this is called.
        for (const Plan &plan : model().goals()->value()->goals) {
            if (plan.id == goalId)
                return plan;
        }
        // qFatal ends the process, so a mistyped id cannot go on as an empty plan, and no return
        // value is needed here.
        qFatal("no such plan");
    }
    // Looks the step up afresh each time; calling it again after a tick or move gives the model's
    // current view of the step.
    GoalTask heldStep(const QString &goalId, const QString &taskId)
    {
        for (const GoalTask &task : heldPlan(goalId).tasks) {
            if (task.id == taskId)
                return task;
        }
        qFatal("no such step");
    }
    // Needs a session: goalEdits() is null after resetAfterSignOut.
    void settle() { awaitTask(model().goalEdits()->settled()); }

private Q_SLOTS:
    // The model must be ready for edits before a test begins. The request log is cleared last, so
    // that requests made while signing in do not enter a test's counts.
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        f->signIn();
        QVERIFY(model().goalEdits());
        QVERIFY(model().homeAvailable());
        f->server->clearRequestLog();
    }
    void cleanup() { f.reset(); }

    void tickIsShownSavedCountedAndUndoneFromTheToast()
    {
        QSignalSpy haptics(&model(), &AppModel::hapticChanged);
        // Kept as a task and not awaited yet: the call runs up to its first wait, which is enough
        // for the plan, toast and haptic to change.
        auto tick = model().setStepStatus(heldPlan("g-launch"), heldStep("g-launch", "t-notes"), "done", true);
        // On screen before the service answers.
        QCOMPARE(heldStep("g-launch", "t-notes").status, QStringLiteral("done"));
        QCOMPARE(toastText(), QStringLiteral("Done: ") + heldStep("g-launch", "t-notes").title);
        QCOMPARE(model().toast()->tone, Toast::Tone::Success);
        QCOMPARE(model().toastUndoTitle(), std::optional<QString>("Undo Mark Done"));
        QCOMPARE(model().haptic()->word, HapticWord::press);
        QVERIFY(awaitTask(tick));
        QCOMPARE(heldStepField(*f->server, "g-launch", "t-notes", "status"), QStringLiteral("done"));
        QCOMPARE(model().doneThisVisit(), 1);

        awaitTask(model().undoToast());
        // The undo's own write has to be through before the service is read.
        settle();
        QCOMPARE(heldStepField(*f->server, "g-launch", "t-notes", "status"), QStringLiteral("open"));
        QCOMPARE(heldStep("g-launch", "t-notes").status, QStringLiteral("open"));
        QCOMPARE(model().haptic()->word, HapticWord::undone);
        // One haptic for the tick and one for its undo; the save itself adds none.
        QCOMPARE(haptics.count(), 2);
    }

    // The home card's step comes back the moment "Done" or a move to
    // tomorrow is undone, in its place, and stays through the writes and a
    // refresh of the home.
    void anUndoneHomeStepIsBackOnTheCardAtOnce_data()
    {
        QTest::addColumn<bool>("move");
        QTest::newRow("done") << false;
        QTest::newRow("moved to tomorrow") << true;
    }
    void anUndoneHomeStepIsBackOnTheCardAtOnce()
    {
        QFETCH(bool, move);
        // Ids are collected in display order, so comparing two lists also checks that the step
        // returned to its old place.
        const auto shown = [&] {
            QStringList ids;
            for (const HomeItem &item : model().home()->laterItems())
                ids << item.id();
            return ids;
        };
        const QString staging = QStringLiteral("s:g-launch/t-staging");
        const QStringList before = shown();
        // Without this check, a step missing from the start would let the "gone" check below pass
        // for nothing.
        QVERIFY(before.contains(staging));
        if (move) {
            // Tomorrow is taken from the model's clock, so that it agrees with the day the model
            // counts as today.
            const QString tomorrow = model().clock().dayString(model().clock().now().addDays(1));
            awaitTask(model().moveStep(heldPlan("g-launch"), heldStep("g-launch", "t-staging"), tomorrow, {}));
        } else {
            QVERIFY(awaitTask(
                model().setStepStatus(heldPlan("g-launch"), heldStep("g-launch", "t-staging"), "done", true)));
        }
        QVERIFY(!shown().contains(staging));

        // Not awaited until the card has been read, so the next check sees only what the model did
        // by itself.
        auto undo = model().undoToast();
        QCOMPARE(shown(), before); // before the service has heard of it
        awaitTask(undo);
        settle();
        QCOMPARE(heldStepField(*f->server, "g-launch", "t-staging", "status"), QStringLiteral("open"));
        // The stored day goes through the service state's resolve() before the comparison. It must
        // be today in both rows, so undoing a move restores the day and undoing a tick leaves it
        // alone.
        QCOMPARE(f->server->state().resolve(heldStepField(*f->server, "g-launch", "t-staging", "day")).toString(),
                 model().clock().dayString(model().clock().now()));
        QCOMPARE(shown(), before);
        // A refresh brings in the service's own answer; the same list after it shows that the undo
        // was not just a local display.
        awaitTask(model().refreshHome());
        QCOMPARE(shown(), before);
    }

    // "Halfway" is added only by the tick that reaches half: 4 of 9 is below and 5 of 9 is above,
    // while going from 5 to 6 of 9 was past it already. Exactly half is enough, as in 3 of 6. With
    // 5 steps the word is left out although 3 of 5 crosses half. Skipped steps are not in the
    // total.
    void tickToastLine_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("other");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("toast");
        // The home goal g-10k measures steps and its answer is still open: one more step.
        QTest::newRow("open answer counts as a step") << "g-10k" << 3 << 5 << 0 << "Done. x"
                                                      << "Done. 4 of 9.";
        QTest::newRow("crossing half") << "g-free" << 4 << 5 << 0 << "Done. x"
                                       << "Done. 5 of 9. Halfway.";
        QTest::newRow("already past half") << "g-free" << 5 << 4 << 0 << "Done. x"
                                           << "Done. 6 of 9.";
        QTest::newRow("too few steps for halfway") << "g-free" << 2 << 3 << 0 << "Done. x"
                                                   << "Done. 3 of 5.";
        QTest::newRow("other statuses do not count") << "g-free" << 2 << 4 << 3 << "Done. x"
                                                     << "Done. 3 of 6. Halfway.";
        QTest::newRow("a line of its own is kept") << "g-free" << 4 << 5 << 0 << "Nice work."
                                                   << "Nice work.";
    }
    void tickToastLine()
    {
        QFETCH(QString, goal);
        QFETCH(int, done);
        QFETCH(int, open);
        QFETCH(int, other);
        QFETCH(QString, line);
        QFETCH(QString, toast);
        // This plan is made up and not the held one, so the numbers in the toast come from the
        // plan passed in, plus the open answer of g-10k.
        const Plan plan = planOf(goal, done, open, other);
        auto tick = model().setStepStatus(plan, plan.tasks.at(done), "done", true, line);
        // Read before the task is awaited, so the reply to the save cannot alter the toast first.
        // Whether the save succeeds is not part of this test.
        QCOMPARE(toastText(), toast);
        awaitTask(tick);
    }

    // The same call with another status: even with a line passed along, a step set to open gives
    // no toast, no haptic and no count for the visit.
    void reopeningAStepShowsNoToastAndCountsNothing()
    {
        auto reopen = model().setStepStatus(heldPlan("g-launch"), heldStep("g-launch", "t-freeze"), "open", true,
                                            QStringLiteral("Done. x"));
        QVERIFY(!model().toast());
        QVERIFY(!model().haptic());
        QVERIFY(awaitTask(reopen));
        QCOMPARE(heldStepField(*f->server, "g-launch", "t-freeze", "status"), QStringLiteral("open"));
        QCOMPARE(model().doneThisVisit(), 0);
    }

    // result is what setStepStatus returns. The toast column matters only where that is false; the
    // row for the server fault leaves it empty and unchecked.
    void failedSave_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("toast");
        QTest::newRow("refused") << 409 << QByteArray(R"({"reason":"conflict","error":"Changed."})") << false
                                 << "Did not save. Vezaru did not accept the change.";
        QTest::newRow("rate limited") << 429 << QByteArray("{}") << false
                                      << "Did not save. Vezaru did not accept the change.";
        // The write may have landed: the caller counts it as done.
        QTest::newRow("server fault") << 500 << QByteArray("{}") << true << QString();
    }
    void failedSave()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, result);
        QFETCH(QString, toast);
        // Must be scripted before the call, since it answers the write that the call sends.
        f->server->scriptReply(taskSet, status, body);
        const bool saved
            = awaitTask(model().setStepStatus(heldPlan("g-launch"), heldStep("g-launch", "t-notes"), "done", true));
        settle();
        QCOMPARE(saved, result);
        if (!result) {
            QCOMPARE(toastText(), toast);
            QCOMPARE(model().toast()->tone, Toast::Tone::Failure);
            // The failure notice takes the place of the tick's toast, so the undo offered with
            // that toast goes too.
            QVERIFY(!model().toastUndoTitle()); // a notice has nothing to undo
            QCOMPARE(model().haptic()->word, HapticWord::failed);
            // A refused tick is taken back in the held plan, and the visit's count does not keep
            // it.
            QCOMPARE(heldStep("g-launch", "t-notes").status, QStringLiteral("open"));
            QCOMPARE(model().doneThisVisit(), 0);
        } else {
            // After a 500 nobody knows whether the write was stored, so the tick is treated as
            // saved and counted.
            QCOMPARE(model().doneThisVisit(), 1);
        }
    }

    void failedUndoSaysWhatTheStepStillReads()
    {
        QVERIFY(awaitTask(model().setStepStatus(heldPlan("g-launch"), heldStep("g-launch", "t-notes"), "done", true)));
        // The tick has to be through before the reply is scripted; otherwise the 409 could answer
        // the tick and not the undo.
        settle();
        f->server->scriptReply(taskSet, 409, R"({"reason":"conflict","error":"No."})");
        awaitTask(model().undoToast());
        settle();
        QCOMPARE(toastText(), QStringLiteral("Could not undo. The step is still marked done."));
        // The service still has the step as done, which is what the toast tells the person.
        QCOMPARE(heldStepField(*f->server, "g-launch", "t-notes", "status"), QStringLiteral("done"));
    }

    void moveIsShownSavedAndUndone()
    {
        // Kept as it was before the move, because its day is what the undo must bring back.
        const GoalTask task = heldStep("g-launch", "t-legal");
        // The toast names the chosen date with its weekday: 2025-03-04 gives "Tue, Mar 4". Unlike
        // a tick, a move has a neutral tone and no haptic.
        awaitTask(model().moveStep(heldPlan("g-launch"), task, "2025-03-04"));
        QCOMPARE(toastText(), QStringLiteral("Moved to Tue, Mar 4"));
        QCOMPARE(model().toast()->tone, Toast::Tone::Info);
        QCOMPARE(model().toastUndoTitle(), std::optional<QString>("Undo Move"));
        QVERIFY(!model().haptic());
        settle();
        QCOMPARE(heldStepField(*f->server, "g-launch", "t-legal", "day"), QStringLiteral("2025-03-04"));
        QCOMPARE(heldStep("g-launch", "t-legal").day, QStringLiteral("2025-03-04"));

        awaitTask(model().undoToast());
        settle();
        QCOMPARE(heldStepField(*f->server, "g-launch", "t-legal", "day"), task.day);
        QCOMPARE(heldStep("g-launch", "t-legal").day, task.day);
    }

    // A text given by the caller replaces the line with the date.
    void moveWithItsOwnTextShowsIt()
    {
        awaitTask(model().moveStep(heldPlan("g-launch"), heldStep("g-launch", "t-legal"), "2025-03-04",
                                   QStringLiteral("Later it is.")));
        QCOMPARE(toastText(), QStringLiteral("Later it is."));
    }

    void lockedOrSignedOutStepEditsDoNothing()
    {
        // While locked, the held plan can still be read but not changed: the tick returns false
        // and the move shows no toast.
        model().setLocked(true);
        QVERIFY(!awaitTask(model().setStepStatus(heldPlan("g-launch"), heldStep("g-launch", "t-notes"), "done", true)));
        awaitTask(model().moveStep(heldPlan("g-launch"), heldStep("g-launch", "t-notes"), "2025-03-04"));
        QVERIFY(!model().toast());
        QCOMPARE(heldStep("g-launch", "t-notes").status, QStringLiteral("open"));
        // Unlocked again, so that the second half is stopped by the missing session and not by the
        // lock.
        model().setLocked(false);

        // Copied before the reset, so the calls after it still have a real plan and step to
        // refuse.
        const Plan plan = heldPlan("g-launch");
        const GoalTask task = heldStep("g-launch", "t-notes");
        awaitTask(model().resetAfterSignOut(std::nullopt));
        QVERIFY(!model().goalEdits());
        QVERIFY(!awaitTask(model().setStepStatus(plan, task, "done", true)));
        awaitTask(model().moveStep(plan, task, "2025-03-04"));
        // Counts over the whole test, so neither the locked nor the signed-out calls may have
        // posted anything.
        QCOMPARE(countRequests(*f->server, taskSet, "POST"), 0);
    }

    void saveOfAnEndedSessionIsNotSentAndTellsNobody()
    {
        // A tick whose save is still queued when the person signs out.
        auto tick = model().setStepStatus(heldPlan("g-launch"), heldStep("g-launch", "t-notes"), "done", false);
        f->server->scriptReply(taskSet, 409, R"({"reason":"conflict","error":"No."})");
        awaitTask(model().resetAfterSignOut(std::nullopt));
        // The task is awaited even though its session is gone: it must still come to an end.
        awaitTask(tick);
        // Delivers what is still queued, so that a late notice would appear before the checks and
        // not after them.
        QCoreApplication::processEvents();
        // The refusal landed after the reset: no notice of it reaches the next person.
        QVERIFY(!model().toast());
        QVERIFY(!model().session());
    }

    // The numbers are written as qint64 because Qt Test requires the data to have exactly the
    // column's type.
    void goalProgressFollowsTheHeldPlan_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("state");
        QTest::newRow("neither plan nor home goal") << "g-nothing" << qint64(0) << qint64(0) << "none";
        // 2 of 5 steps done; the open answer adds a segment.
        QTest::newRow("open step goal") << "g-10k" << qint64(2) << qint64(6) << "open";
        // A finished goal (plan only, no home goal) keeps the service's progress.
        QTest::newRow("finished goal") << "g-spanish" << qint64(4) << qint64(4) << "met";
    }
    void goalProgressFollowsTheHeldPlan()
    {
        QFETCH(QString, goal);
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(QString, state);
        const GoalProgress progress = model().goalProgress(goal);
        QCOMPARE(progress.done, done);
        QCOMPARE(progress.total, total);
        QCOMPARE(progress.state, state);
    }

    // The step goes from 2 of 6 to 3 of 6, and exactly half is enough. The moment is raised
    // although the last argument is false, so it does not depend on that argument.
    void tickCrossingHalfwayRaisesTheMoment()
    {
        // g-10k: 2 of 5 steps done and its answer open, so 6 in all; the third crosses half.
        QSignalSpy moments(&model(), &AppModel::momentChanged);
        QVERIFY(awaitTask(model().setStepStatus(heldPlan("g-10k"), heldStep("g-10k", "r-tempo"), "done", false)));
        QCOMPARE(moments.count(), 1);
        QCOMPARE(model().moment()->kind, GoalMoment::Kind::halfway);
        QCOMPARE(model().moment()->goalId, QStringLiteral("g-10k"));
        // A plain tick after it raises none.
        QVERIFY(awaitTask(model().setStepStatus(heldPlan("g-launch"), heldStep("g-launch", "t-notes"), "done", false)));
        QCOMPARE(moments.count(), 1);
    }

    // Progress is computed from the held plan, so it is one higher as soon as the tick is made,
    // before the task is awaited.
    void goalProgressMovesWithATick()
    {
        const GoalProgress before = model().goalProgress("g-launch");
        auto tick = model().setStepStatus(heldPlan("g-launch"), heldStep("g-launch", "t-notes"), "done", false);
        QCOMPARE(model().goalProgress("g-launch").done, before.done + 1);
        awaitTask(tick);
    }

    void handOverPropertiesNotifyOnlyOnChange()
    {
        QSignalSpy kept(&model(), &AppModel::justKeptChanged);
        // Setting, setting the same again and clearing give two signals here, while justKept,
        // which is not cleared before the count, gives one.
        QSignalSpy scroll(model().goalsArea(), &GoalsArea::questionScrollGoalChanged);
        model().setJustKept(QStringLiteral("g-launch"));
        model().setJustKept(QStringLiteral("g-launch"));
        model().goalsArea()->setQuestionScrollGoal(QStringLiteral("g-10k"));
        model().goalsArea()->setQuestionScrollGoal(QStringLiteral("g-10k"));
        model().goalsArea()->setQuestionScrollGoal(std::nullopt);
        QCOMPARE(kept.count(), 1);
        QCOMPARE(scroll.count(), 2);
        // Nothing of one person reaches the next.
        awaitTask(model().resetAfterSignOut(std::nullopt));
        QVERIFY(!model().justKept());
        // The value was cleared by hand above, so the first reset had nothing to remove. It is set
        // again to let a second reset show that it clears this too.
        model().goalsArea()->setQuestionScrollGoal(QStringLiteral("g-10k"));
        awaitTask(model().resetAfterSignOut(std::nullopt));
        QVERIFY(!model().goalsArea()->questionScrollGoal());
    }
};

VEZARU_TEST_MAIN(TestAppModelSteps)
#include "tst_appmodelsteps.moc"
