/*
 * Drives GoalEdits through a scripted world in which saves, and reconciles when asked, end only
 * when the test releases them. A submitted change is shown at once through the apply callback and
 * its save is queued; land waits for that save to be sent, sets its result, and lets the edits put
 * the value back, raise a notice or ask for a reconcile. World records these calls and is held by
 * shared_ptr, so it outlives the edits in tests that drop them. Changes to one step are saved one
 * after another, so the indexes given to land follow the order of sending.
 */
#include "TaskWait.h"
#include "TestMain.h"
#include "goals/GoalEdits.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Value = StepChange::Value;

// The wanted value comes before the old one, in the order StepChange itself takes them: ("t1",
// "done", "open") moves t1 from open to done. The goal is fixed, so tests tell steps apart by task
// alone.
StepChange statusChange(const QString &task, const QString &to, const QString &from)
{
    return {QStringLiteral("g-home"), task, Value::status(to), Value::status(from)};
}

// What the edits did to the outside world, with saves and reconciles that
// finish when the test says.
struct World
{
    // An applied change overwrites the entry for its key, so this holds the latest value per step
    // and kind, while applied keeps the whole sequence.
    QHash<QString, QString> shown; // "task|status" or "task|day" -> value on screen
    QList<StepChange> applied;
    QList<StepNotice> notices;
    // sent[i] and saves[i] belong together, because scriptedSave appends to both before it
    // suspends.
    QList<StepChange> sent;
    QList<OneShot<SaveResult>> saves;
    // One entry per reconcile that has begun, holding its full flag.
    QList<bool> reconciles;
    bool holdReconcile = false;
    // Filled only while holdReconcile is on; otherwise scriptedReconcile returns at once and
    // leaves no gate to set.
    QList<OneShot<bool>> reconcileGates;
    bool canAct = true;
};

// Both parameters are taken by value, so the coroutine frame owns them while it is suspended. A
// reference could dangle in the test that resets the edits while a save is open.
QCoro::Task<SaveResult> scriptedSave(std::shared_ptr<World> world, StepChange change)
{
    world->sent.append(change);
    // The copy put into world->saves shares its state with this one, so setting the stored gate
    // resumes the co_await below.
    OneShot<SaveResult> gate;
    world->saves.append(gate);
    co_return co_await gate;
}

QCoro::Task<void> scriptedReconcile(std::shared_ptr<World> world, bool full)
{
    // Recorded before the hold is looked at, so a test can count reconciles that have begun but
    // not finished.
    world->reconciles.append(full);
    if (!world->holdReconcile)
        co_return;
    // The bool given to this gate is discarded; setting it means only that the fetch is over.
    OneShot<bool> gate;
    world->reconcileGates.append(gate);
    co_await gate;
}

// Wires GoalEdits to the world through its callbacks, in constructor order: show a change, save
// it, reconcile, raise a notice. Each lambda holds its own shared_ptr to the world.
std::unique_ptr<GoalEdits> makeEdits(const std::shared_ptr<World> &world)
{
    auto edits = std::make_unique<GoalEdits>(
        [world](const StepChange &c) {
            // A put-back arrives here as well, as one more applied change that overwrites the same
            // key in shown.
            world->applied.append(c);
            world->shown.insert(c.taskId + u'|' + c.to.kindWord(), c.to.text);
        },
        [world](StepChange c) { return scriptedSave(world, std::move(c)); },
        [world](bool full) { return scriptedReconcile(world, full); },
        [world](const StepNotice &n) { world->notices.append(n); });
    // Looked up through the world on each call, so a test can flip canAct after the edits were
    // built.
    edits->setCanAct([world] { return world->canAct; });
    return edits;
}

// Runs the event loop a fixed number of times rather than until a condition holds, so a test can
// also assert that nothing more happened. Several passes are made because a continuation run in
// one may post the next.
void spin()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

// Lets every queued turn run until the saves asked for so far are there.
void land(World &world, qsizetype index, SaveResult result)
{
    spin();
    // Guards the index used below. QVERIFY2 returns from land alone, so after a failure here the
    // calling test goes on with that save still open.
    QVERIFY2(index < world.saves.size(), "that save was never sent");
    world.saves[index].set(result);
    // Lets the edits act on the result before the caller checks anything: put-backs, notices and
    // the next save on the same chain.
    spin();
}

// Turns the words of the data tables into results. A word other than the first three counts as
// refused, so a misspelt one gives that result rather than an error.
SaveResult parseResult(const QString &word)
{
    if (word == u"saved")
        return SaveResult::saved();
    if (word == u"unknown")
        return SaveResult::unknown();
    if (word == u"offline")
        return SaveResult::notSaved(NotSavedReason::Offline);
    return SaveResult::notSaved(NotSavedReason::Refused);
}

// Holds the edit by value, so the handle stays alive while its result is awaited, even if the
// edits object has been reset.
QCoro::Task<SaveResult> resultOf(GoalEdits::EditRef edit)
{
    co_return co_await edit->result();
}

// Takes a plain pointer, so the edits must outlive the returned task; the tests that reset them do
// so with no such task open.
QCoro::Task<void> settle(GoalEdits *edits)
{
    co_await edits->settled();
}

// A QCoro task starts running when it is called, so the undo gets as far as its first suspension
// before this returns. That is why a test can see the old value on screen straight after the call.
QCoro::Task<void> undo(GoalEdits::EditRef edit)
{
    co_await edit->undo();
}

} // namespace

// addColumn and QFETCH carry their cells through Qt's meta-type system, so both the notice and the
// list of notices used as columns are declared to it.
Q_DECLARE_METATYPE(StepNotice)
Q_DECLARE_METATYPE(QList<StepNotice>)

class TestGoalEdits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A step reads "open"; the person marks it done (A) and, unless `second`
    // is empty, open again (B) before A's save comes back.
    void tickAndUntick_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second"); // empty: no second edit
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<StepNotice>>("notices");
        // The flag is false only in rows where each save came back saved; a refused, offline or
        // unknown result anywhere in the row makes it true. Two edits still share one reconcile.
        QTest::addColumn<QList<bool>>("reconciles");

        using N = StepNotice;
        // A's result makes done the last value known to be saved. When B then fails, the screen
        // goes back to that done, not to the open that A started from.
        QTest::newRow("worked example: saved, then offline")
            << "saved"
            << "offline"
            << "done" << QList<N>{N::notSaved(NotSavedReason::Offline)} << QList<bool>{true};
        QTest::newRow("both saved") << "saved"
                                    << "saved"
                                    << "open" << QList<N>{} << QList<bool>{false};
        // A's refusal raises no notice, because B had already replaced it and was saved. It still
        // shows in the reconcile, which is full.
        QTest::newRow("first refused, second saved") << "refused"
                                                     << "saved"
                                                     << "open" << QList<N>{} << QList<bool>{true};
        // B's own old value is done, yet the screen ends at open: A was never confirmed, so done
        // is not a value to fall back on. The notice says not confirmed rather than refused,
        // because A may still have gone through.
        QTest::newRow("first unknown, second refused") << "unknown"
                                                       << "refused"
                                                       << "open" << QList<N>{N::notConfirmed()} << QList<bool>{true};
        QTest::newRow("saved, then unknown") << "saved"
                                             << "unknown"
                                             << "open" << QList<N>{N::notConfirmed()} << QList<bool>{true};
        QTest::newRow("one edit saved") << "saved"
                                        << ""
                                        << "done" << QList<N>{} << QList<bool>{false};
        QTest::newRow("one edit offline: put back")
            << "offline"
            << ""
            << "open" << QList<N>{N::notSaved(NotSavedReason::Offline)} << QList<bool>{true};
        QTest::newRow("one edit refused: put back")
            << "refused"
            << ""
            << "open" << QList<N>{N::notSaved(NotSavedReason::Refused)} << QList<bool>{true};
        // Unknown is not treated as a failure: the value stays on screen, and a full reconcile is
        // asked for to find out what was stored.
        QTest::newRow("one edit unknown: stays") << "unknown"
                                                 << ""
                                                 << "done" << QList<N>{N::notConfirmed()} << QList<bool>{true};
    }
    void tickAndUntick()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, shown);
        QFETCH(QList<StepNotice>, notices);
        QFETCH(QList<bool>, reconciles);

        auto world = std::make_shared<World>();
        auto edits = makeEdits(world);
        const StepChange a = statusChange(QStringLiteral("t1"), QStringLiteral("done"), QStringLiteral("open"));
        auto editA = edits->submit(a);
        QCOMPARE(world->shown.value(QStringLiteral("t1|status")), QStringLiteral("done")); // at once
        QCOMPARE(edits->pendingChanges(), QList<StepChange>{a});

        GoalEdits::EditRef editB;
        if (!second.isEmpty()) {
            // B is the exact reverse of A, from done to open, and takes A's place in the pending
            // list, which keeps the newest change to the step's status.
            editB = edits->submit(a.reversed());
            QCOMPARE(world->shown.value(QStringLiteral("t1|status")), QStringLiteral("open"));
            QCOMPARE(edits->pendingChanges(), QList<StepChange>{a.reversed()});
        }
        spin();
        QCOMPARE(world->sent.size(), 1); // B waits behind A on the step's chain
        land(*world, 0, parseResult(first));
        if (!second.isEmpty()) {
            QVERIFY(world->notices.isEmpty()); // a superseded save stays quiet
            QVERIFY(world->reconciles.isEmpty());
            QCOMPARE(edits->pendingChanges(), QList<StepChange>{a.reversed()});
            // A's result freed the chain, and the second spin inside land was enough to send B.
            QCOMPARE(world->sent.size(), 2);
            land(*world, 1, parseResult(second));
        }
        // The reconcile comes after the last landing, so the final state is compared only once
        // everything has settled.
        awaitTask(settle(edits.get()));

        QCOMPARE(world->shown.value(QStringLiteral("t1|status")), shown);
        QCOMPARE(world->notices, notices);
        QCOMPARE(world->reconciles, reconciles);
        QVERIFY(edits->pendingChanges().isEmpty());
        QCOMPARE(awaitTask(resultOf(editA)), parseResult(first)); // its own save, even when superseded
        // Null in the rows with a single edit.
        if (editB)
            QCOMPARE(awaitTask(resultOf(editB)), parseResult(second));
    }

    void failedSaveWhenTheStepAlreadyReadsTheValue()
    {
        auto world = std::make_shared<World>();
        auto edits = makeEdits(world);
        // The screen showed "done" already: known and wanted agree.
        edits->submit(statusChange(QStringLiteral("t1"), QStringLiteral("done"), QStringLiteral("done")));
        land(*world, 0, SaveResult::notSaved(NotSavedReason::Offline));
        awaitTask(settle(edits.get()));
        // Old and new value are both done, so a put-back would change nothing. The failure is
        // therefore told as nothingChanged instead of notSaved, and the one applied call is the
        // submit itself.
        QCOMPARE(world->notices, QList<StepNotice>{StepNotice::nothingChanged()});
        QCOMPARE(world->applied.size(), 1); // nothing put back
    }

    void dayAndStatusShareOneChainButNotOneSlot()
    {
        auto world = std::make_shared<World>();
        auto edits = makeEdits(world);
        // The same step as the status change below but another kind of value: sending is ordered
        // per step, while pending changes and put-backs are kept per step and kind.
        const StepChange day{QStringLiteral("g-home"), QStringLiteral("t1"), Value::day(QStringLiteral("2025-03-10")),
                             Value::day(QStringLiteral("2025-03-07"))};
        const StepChange done = statusChange(QStringLiteral("t1"), QStringLiteral("done"), QStringLiteral("open"));
        edits->submit(day);
        edits->submit(done);
        // Neither replaces the other, unlike two status edits on one step.
        QCOMPARE(edits->pendingCount(), 2);
        spin();
        QCOMPARE(world->sent, QList<StepChange>{day});
        // The day did not save: only the day goes back, the status stays.
        land(*world, 0, SaveResult::notSaved(NotSavedReason::Offline));
        QCOMPARE(world->shown.value(QStringLiteral("t1|day")), QStringLiteral("2025-03-07"));
        QCOMPARE(world->shown.value(QStringLiteral("t1|status")), QStringLiteral("done"));
        QCOMPARE(world->notices, QList<StepNotice>{StepNotice::notSaved(NotSavedReason::Offline)});
        QCOMPARE(world->sent.size(), 2);
        land(*world, 1, SaveResult::saved());
        awaitTask(settle(edits.get()));
        QCOMPARE(world->notices.size(), 1);
        // Both landings end in a single reconcile. It is full because the day failed, although the
        // last save went through.
        QCOMPARE(world->reconciles, QList<bool>{true});
    }

    void undoOfASavedEditThatFailsPutsTheEditBack()
    {
        auto world = std::make_shared<World>();
        auto edits = makeEdits(world);
        auto edit = edits->submit(statusChange(QStringLiteral("t1"), QStringLiteral("done"), QStringLiteral("open")));
        land(*world, 0, SaveResult::saved());
        awaitTask(settle(edits.get()));

        auto undoing = undo(edit);
        QCOMPARE(world->shown.value(QStringLiteral("t1|status")), QStringLiteral("open")); // at once
        // Save 1 belongs to the undo, which wanted to go from done to open.
        land(*world, 1, SaveResult::notSaved(NotSavedReason::Offline));
        awaitTask(undoing);
        QCOMPARE(world->shown.value(QStringLiteral("t1|status")), QStringLiteral("done"));
        // The notice carries the value the step still has, done, not the open that the undo
        // wanted, and its sentence is worded from that value.
        QCOMPARE(world->notices, QList<StepNotice>{StepNotice::undoNotSaved(Value::status(QStringLiteral("done")))});
        QCOMPARE(world->notices.first().sentence(), QStringLiteral("Could not undo. The step is still marked done."));

        // An edit is undone at most once.
        awaitTask(undo(edit));
        spin();
        // Still two saves, the edit and its one undo: the failed undo has used up the edit's only
        // chance.
        QCOMPARE(world->sent.size(), 2);
    }

    void undoDoesNothing_data()
    {
        QTest::addColumn<QString>("why");
        // A refused edit has already been put back, so nothing is left to undo.
        QTest::newRow("its save was refused") << "refused";
        QTest::newRow("the window is locked") << "locked";
        QTest::newRow("the edits object is gone") << "gone";
    }
    void undoDoesNothing()
    {
        QFETCH(QString, why);
        auto world = std::make_shared<World>();
        auto edits = makeEdits(world);
        auto edit = edits->submit(statusChange(QStringLiteral("t1"), QStringLiteral("done"), QStringLiteral("open")));
        land(*world, 0, why == u"refused" ? SaveResult::notSaved(NotSavedReason::Refused) : SaveResult::saved());
        awaitTask(settle(edits.get()));
        // Counted after settling, since the refused row has a put-back by then: two applied calls
        // there, one in the other rows.
        const auto applied = world->applied.size();
        // Locked only after the edit was saved, so it is the undo that meets the check and not the
        // submit.
        if (why == u"locked")
            world->canAct = false;
        // The handle outlives the object that made it, so an undo through it has to notice that
        // the edits are gone.
        if (why == u"gone")
            edits.reset();
        awaitTask(undo(edit));
        spin();
        QCOMPARE(world->applied.size(), applied);
        QCOMPARE(world->sent.size(), 1);
    }

    void undoWhileTheSaveIsInFlightQueuesBehindIt()
    {
        auto world = std::make_shared<World>();
        auto edits = makeEdits(world);
        auto edit = edits->submit(statusChange(QStringLiteral("t1"), QStringLiteral("done"), QStringLiteral("open")));
        // Asked for before the event loop has run, so the first save has not come back yet.
        auto undoing = undo(edit);
        spin();
        // The undo touches the same step, so its save waits; landing save 0 below is what sends
        // it.
        QCOMPARE(world->sent.size(), 1);
        land(*world, 0, SaveResult::saved());
        land(*world, 1, SaveResult::saved());
        awaitTask(undoing);
        QCOMPARE(world->sent.last().to, Value::status(QStringLiteral("open")));
        QVERIFY(world->notices.isEmpty());
    }

    void landingsBeforeAFetchShareOneReconcile()
    {
        auto world = std::make_shared<World>();
        world->holdReconcile = true;
        auto edits = makeEdits(world);
        for (const char *task : {"t1", "t2", "t3"})
            edits->submit(statusChange(QString::fromLatin1(task), QStringLiteral("done"), QStringLiteral("open")));
        spin();
        // Three steps have three chains, so these saves go out without waiting for each other.
        QCOMPARE(world->sent.size(), 3);
        // Set directly instead of through land, whose spin would let a reconcile begin after the
        // first result.
        for (int i = 0; i < 3; ++i)
            world->saves[i].set(SaveResult::saved());
        spin();
        QCOMPARE(world->reconciles, QList<bool>{false});

        // A landing while that reconcile fetches queues exactly one more.
        edits->submit(statusChange(QStringLiteral("t4"), QStringLiteral("done"), QStringLiteral("open")));
        edits->submit(statusChange(QStringLiteral("t5"), QStringLiteral("done"), QStringLiteral("open")));
        land(*world, 3, SaveResult::saved());
        land(*world, 4, SaveResult::saved());
        // t4 and t5 have both landed, but the reconcile in progress may have fetched before they
        // were saved, so it cannot stand in for the next one.
        QCOMPARE(world->reconciles.size(), 1);
        QVERIFY(!edits->isSettled());
        world->reconcileGates[0].set(true);
        spin();
        QCOMPARE(world->reconciles, (QList<bool>{false, false}));
        world->reconcileGates[1].set(true);
        awaitTask(settle(edits.get()));
        // One for t1 to t3 and one for t4 and t5 together.
        QCOMPARE(world->reconciles.size(), 2);
        QVERIFY(edits->isSettled());
    }

    void settledAndSignals()
    {
        auto world = std::make_shared<World>();
        auto edits = makeEdits(world);
        QVERIFY(settle(edits.get()).isReady()); // nothing in flight
        // The spies are connected before the submit, which emits both signals while it runs.
        QSignalSpy idle(edits.get(), &GoalEdits::idleChanged);
        QSignalSpy pending(edits.get(), &GoalEdits::pendingChanged);
        edits->submit(statusChange(QStringLiteral("t1"), QStringLiteral("done"), QStringLiteral("open")));
        QCOMPARE(idle.size(), 1);
        QVERIFY(!edits->isIdle());
        QCOMPARE(pending.size(), 1);
        // Started while the save is open, so this also checks that a caller already waiting is
        // woken.
        auto settling = settle(edits.get());
        land(*world, 0, SaveResult::saved());
        awaitTask(settling);
        QVERIFY(edits->isIdle());
        // Once to busy and once back to idle; pendingChanged likewise fires when the change enters
        // the list and when it leaves.
        QCOMPARE(idle.size(), 2);
        QCOMPARE(pending.size(), 2);
    }

    void lateLandingAfterTheEditsAreGoneTouchesNothing()
    {
        auto world = std::make_shared<World>();
        auto edits = makeEdits(world);
        auto edit = edits->submit(statusChange(QStringLiteral("t1"), QStringLiteral("done"), QStringLiteral("open")));
        // The save has to be in flight before the edits go, or there would be no saves[0] to set.
        spin();
        edits.reset(); // sign-out drops the edits
        const auto applied = world->applied.size();
        world->saves[0].set(SaveResult::notSaved(NotSavedReason::Offline));
        // The handle still gets its own result, while the put-back, the notice and the reconcile
        // that an offline save normally brings are all skipped.
        QCOMPARE(awaitTask(resultOf(edit)), SaveResult::notSaved(NotSavedReason::Offline));
        spin();
        QCOMPARE(world->applied.size(), applied);
        QVERIFY(world->notices.isEmpty());
        QVERIFY(world->reconciles.isEmpty());
    }

    void noticeSentences_data()
    {
        QTest::addColumn<StepNotice>("notice");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("offline") << StepNotice::notSaved(NotSavedReason::Offline)
                                 << "Did not save. Check your connection and try again.";
        QTest::newRow("refused") << StepNotice::notSaved(NotSavedReason::Refused)
                                 << "Did not save. Vezaru did not accept the change.";
        QTest::newRow("nothing changed") << StepNotice::nothingChanged()
                                         << "Nothing changed. It could not be saved, so the step is as it was.";
        QTest::newRow("not confirmed")
            << StepNotice::notConfirmed()
            << "Not confirmed yet. It may still go through; the step will show what Vezaru has.";
        // The stored status word is not printed as it is: open reads as "not done".
        QTest::newRow("undo, open") << StepNotice::undoNotSaved(Value::status(QStringLiteral("open")))
                                    << "Could not undo. The step is still not done.";
        // A day is spelt out with its weekday and without the year.
        QTest::newRow("undo, day") << StepNotice::undoNotSaved(Value::day(QStringLiteral("2025-03-05")))
                                   << "Could not undo. The step is still on Wed, Mar 5.";
        QTest::newRow("undo, no day") << StepNotice::undoNotSaved(Value::day(QString()))
                                      << "Could not undo. The step still has no day.";
    }
    void noticeSentences()
    {
        QFETCH(StepNotice, notice);
        QFETCH(QString, sentence);
        QCOMPARE(notice.sentence(), sentence);
    }
};

VEZARU_TEST_MAIN(TestGoalEdits)
#include "tst_goaledits.moc"
