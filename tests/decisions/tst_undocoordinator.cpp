/*
 * Drives a coordinator through the life of a decision: it waits in an undo window, goes to the
 * resolver, gets an outcome and is settled by the next list of drafts. Time comes from a manual
 * clock and answers from a scripted resolver, so a test can stop just before a window ends or keep
 * a commit on the wire as long as it likes. A fresh clock, resolver and coordinator are built for
 * each test, and the coordinator is dropped before the other two. Tests that need a restart or a
 * settings store build a second coordinator in place of the first.
 */
#include "ScriptedResolver.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "decisions/DecisionPhase.h"
#include "decisions/UndoCoordinator.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Action = UndoCoordinator::Action;
using Outcome = UndoCoordinator::Outcome;
using Listed = UndoCoordinator::Listed;

namespace {
// The undo window in milliseconds. The tests advance in seconds, so 5.9 stops just inside it and
// 6.1 lands just past it.
constexpr qint64 window = 6000;

// An empty headline is replaced by one derived from the id, so a listed draft has a headline even
// when the test does not care about its text.
Listed listed(const QString &id, const QString &headline = {}, bool failed = false)
{
    return Listed{id, headline.isEmpty() ? QStringLiteral("Headline of ") + id : headline, failed};
}

// Gives nullopt when no outcome is recorded, which keeps "nothing yet" apart from a real kind in
// the comparisons.
std::optional<Outcome::Kind> outcomeOf(const UndoCoordinator &c, const QString &id)
{
    const auto it = c.outcomes().constFind(id);
    return it == c.outcomes().cend() ? std::nullopt : std::optional(it->kind);
}

// An APIError column for data tables; absent means success.
struct Answer
{
    std::optional<APIError> error;
};
} // namespace
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(std::optional<Outcome::Kind>)

class TestUndoCoordinator : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualClock> clock;
    // Shared with the coordinator, while the test keeps its own handle to script answers and read
    // calls. It can therefore still answer a commit after the coordinator is gone.
    std::shared_ptr<ScriptedResolver> resolver;
    std::unique_ptr<UndoCoordinator> coordinator;
    QStringList committed;

    // Replaces the current coordinator, which is how tests play a restart. References to the
    // earlier one dangle after this call. The clock is handed over as a raw pointer and stays
    // owned by the fixture, so it must outlive the coordinator.
    UndoCoordinator *make(QSettings *store = nullptr)
    {
        coordinator = std::make_unique<UndoCoordinator>(window, UndoCoordinator::defaultCommitDeadline, resolver, store,
                                                        clock.get());
        coordinator->setOnCommitted([this](const QString &id) { committed.append(id); });
        return coordinator.get();
    }
    void advance(double seconds) { advanceSettled(*clock, seconds); }

private Q_SLOTS:
    void init()
    {
        clock = std::make_unique<ManualClock>();
        resolver = std::make_shared<ScriptedResolver>(clock.get());
        committed.clear();
        make();
    }
    // Drops the coordinator first and then runs queued events while clock and resolver still
    // exist, so leftovers of one test do not run into the next.
    void cleanup()
    {
        coordinator.reset();
        QCoreApplication::processEvents();
    }

    // start -> window -> commit -> sending -> settled by the next approvals list.
    void roadOfOneDecision_data()
    {
        QTest::addColumn<bool>("stillListed");
        QTest::addColumn<bool>("markedFailed");
        QTest::addColumn<Outcome::Kind>("settled");
        QTest::addColumn<bool>("visible");
        QTest::newRow("gone from the list: done") << false << false << Outcome::Done << false;
        QTest::newRow("marked failed: failed") << true << true << Outcome::Failed << true;
        QTest::newRow("still listed: still sending") << true << false << Outcome::Sending << true;
    }
    // Walks one approve through each stage. The data rows differ in the final list alone: a
    // missing draft is done and hidden, a listed one marked failed has failed, and one listed
    // without a mark is still being sent.
    void roadOfOneDecision()
    {
        QFETCH(bool, stillListed);
        QFETCH(bool, markedFailed);
        QFETCH(Outcome::Kind, settled);
        QFETCH(bool, visible);

        UndoCoordinator &c = *coordinator;
        c.reconcile({listed(QStringLiteral("d1"))});
        // Keeps the answer back, so the on-the-wire stage lasts long enough to be looked at.
        resolver->hold(QStringLiteral("d1"));
        QVERIFY(c.start(QStringLiteral("d1"), Action::Approve));
        QCOMPARE(c.phases().value(QStringLiteral("d1")), DecisionPhase::waiting(Action::Approve));
        QVERIFY(c.hasPending());

        // 5.9 s is still inside the window and nothing may be sent. The next 0.1 s reaches 6000
        // ms, and the recorded call time must be exactly that.
        advance(5.9);
        QVERIFY(resolver->calls.isEmpty());
        advance(0.1);
        QCOMPARE(resolver->calls.size(), 1);
        QCOMPARE(resolver->calls[0].action, QStringLiteral("approve"));
        QCOMPARE(resolver->calls[0].atMs, window);
        QCOMPARE(c.phases().value(QStringLiteral("d1")), DecisionPhase::of(DecisionPhase::OnTheWire));
        QVERIFY(!c.undo(QStringLiteral("d1"))); // on the wire: too late, and the caller is told
        // A decision on the wire still counts as pending; that ends once the resolver has
        // answered.
        QVERIFY(c.hasPending());

        // Taken before the release because the outcome carries the time of acceptance. The clock
        // moves on by 0.1 s afterwards, and that must not show in the recorded time.
        const QDateTime acceptedAt = clock->now();
        QVERIFY(resolver->release(QStringLiteral("d1")));
        advance(0.1);
        QCOMPARE(c.outcomes().value(QStringLiteral("d1")), Outcome::sending(acceptedAt));
        QVERIFY(!c.hasPending());
        QVERIFY(c.inFlight().isEmpty());
        // The commit callback runs on acceptance, before any list has confirmed that the draft is
        // gone.
        QCOMPARE(committed, QStringList{QStringLiteral("d1")});

        QList<Listed> next;
        if (stillListed)
            next.append(listed(QStringLiteral("d1"), {}, markedFailed));
        c.reconcile(next);
        QCOMPARE(outcomeOf(c, QStringLiteral("d1")), std::optional(settled));
        QCOMPARE(c.isVisible(QStringLiteral("d1")), visible);
    }

    void commitAnswers_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<Outcome::Kind>("outcome");
        QTest::addColumn<bool>("toldCommitted");
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("accepted") << Answer{} << Outcome::Sending << true << false;
        // "already" is matched exactly and with case. It means the draft has been handled, so the
        // callback runs as for an accepted commit, while "Already" in the next row is an ordinary
        // refusal.
        QTest::newRow("already") << Answer{APIError::rejected(QStringLiteral("already"))} << Outcome::Already << true
                                 << false;
        QTest::newRow("Already in capitals")
            << Answer{APIError::rejected(QStringLiteral("Already"))} << Outcome::Failed << false << false;
        QTest::newRow("other refusal") << Answer{APIError::rejected(QStringLiteral("expired"))} << Outcome::Failed
                                       << false << false;
        QTest::newRow("server") << Answer{APIError::server(503)} << Outcome::Failed << false << false;
        // Offline and unreachable are failures with an extra mark, since the request got no
        // answer. A 503 is an answer from the server and stays unmarked.
        QTest::newRow("offline") << Answer{APIError::offline()} << Outcome::Failed << false << true;
        QTest::newRow("unreachable") << Answer{APIError::unreachable()} << Outcome::Failed << false << true;
    }
    void commitAnswers()
    {
        QFETCH(Answer, answer);
        QFETCH(Outcome::Kind, outcome);
        QFETCH(bool, toldCommitted);
        QFETCH(bool, unreachable);

        UndoCoordinator &c = *coordinator;
        resolver->answer(QStringLiteral("d1"), answer.error);
        c.start(QStringLiteral("d1"), Action::Approve);
        advance(6.1);
        QCOMPARE(outcomeOf(c, QStringLiteral("d1")), std::optional(outcome));
        QCOMPARE(committed.contains(QStringLiteral("d1")), toldCommitted);
        QCOMPARE(c.failedUnreachable(QStringLiteral("d1")), unreachable);
        QVERIFY(!c.hasPending());
        // No answer hides the draft by itself; hiding a finished one takes a list that no longer
        // contains it.
        QVERIFY(c.isVisible(QStringLiteral("d1")));
    }

    // An "already" outcome stays while the draft is listed and turns to done when it is gone. Done
    // is final: an outdated list that names the draft again must not bring the card back.
    void alreadyHandledSettlesWhenGone()
    {
        UndoCoordinator &c = *coordinator;
        resolver->answer(QStringLiteral("d1"), APIError::rejected(QStringLiteral("already")));
        c.start(QStringLiteral("d1"), Action::Cancel);
        advance(6.1);
        QCOMPARE(outcomeOf(c, QStringLiteral("d1")), std::optional(Outcome::Already));
        QVERIFY(c.reasonAsks().isEmpty()); // no reason is asked for a draft handled elsewhere
        c.reconcile({listed(QStringLiteral("d1"))});
        QCOMPARE(outcomeOf(c, QStringLiteral("d1")), std::optional(Outcome::Already));
        QVERIFY(c.isVisible(QStringLiteral("d1")));
        c.reconcile({});
        QCOMPARE(outcomeOf(c, QStringLiteral("d1")), std::optional(Outcome::Done));
        QVERIFY(!c.isVisible(QStringLiteral("d1")));
        // Done stays done, even when listed again.
        c.reconcile({listed(QStringLiteral("d1"))});
        QCOMPARE(outcomeOf(c, QStringLiteral("d1")), std::optional(Outcome::Done));
    }

    // Undo has to stop the timer as well as remove the entry. The 30 s after it reach far past the
    // window, and the count of pending sleeps shows that nothing is left waiting.
    void undoInsideWindowSendsNothing()
    {
        UndoCoordinator &c = *coordinator;
        QSignalSpy pendingSpy(&c, &UndoCoordinator::pendingChanged);
        QVERIFY(c.start(QStringLiteral("d1"), Action::Approve));
        advance(2);
        QVERIFY(c.undo(QStringLiteral("d1")));
        // One signal for the start and one for the undo. The refused second undo further down must
        // not add a third.
        QCOMPARE(pendingSpy.count(), 2);
        QVERIFY(c.pending().isEmpty());
        advance(30);
        QVERIFY(resolver->calls.isEmpty());
        // The last action outlives the undo, although the draft is neither pending nor has an
        // outcome.
        QCOMPARE(c.lastAction().value(QStringLiteral("d1")), Action::Approve);
        QVERIFY(!outcomeOf(c, QStringLiteral("d1")));
        // Undoing what is not held changes nothing and says so.
        QVERIFY(!c.undo(QStringLiteral("d1")));
        QCOMPARE(pendingSpy.count(), 2);
        QCOMPARE(clock->pendingSleeps(), 0); // the window timer's sleep was cancelled, not left behind
    }

    // Cancel replaces approve at 3 s and gets a full window of its own, so it is sent at 3000 +
    // 6000 = 9000 ms. The approve's old end at 6000 passes without a call, and just one action is
    // ever sent.
    void newActionRestartsTheWindow()
    {
        UndoCoordinator &c = *coordinator;
        c.start(QStringLiteral("d1"), Action::Approve);
        advance(3);
        c.start(QStringLiteral("d1"), Action::Cancel);
        advance(5.9);
        QVERIFY(resolver->calls.isEmpty());
        advance(0.2);
        QCOMPARE(resolver->calls.size(), 1);
        QCOMPARE(resolver->calls[0].action, QStringLiteral("cancel"));
        QCOMPARE(resolver->calls[0].atMs, qint64(9000));
        advance(20);
        QCOMPARE(resolver->calls.size(), 1);
    }

    // While a commit is on the wire, start and retry for that draft are refused and leave no
    // trace. Otherwise two decisions on the same draft could be under way at once.
    void secondDecisionOnSameDraftWaitsItsTurn()
    {
        UndoCoordinator &c = *coordinator;
        resolver->hold(QStringLiteral("d1"));
        c.start(QStringLiteral("d1"), Action::Approve);
        advance(6.1);
        // Created after the first start, so it counts just the refused calls.
        QSignalSpy lastSpy(&c, &UndoCoordinator::lastActionChanged);
        QVERIFY(!c.start(QStringLiteral("d1"), Action::Cancel));
        QVERIFY(!c.retry(QStringLiteral("d1")));
        QCOMPARE(lastSpy.count(), 0);
        QCOMPARE(c.pending().value(QStringLiteral("d1")).action, Action::Approve);

        // Another draft is not held up by it.
        c.start(QStringLiteral("d2"), Action::Approve);
        advance(6.1);
        QCOMPARE(resolver->calls.size(), 2);
        QCOMPARE(outcomeOf(c, QStringLiteral("d2")), std::optional(Outcome::Sending));

        // The failure frees the draft. The cancel refused earlier was not remembered, so the retry
        // below sends approve again.
        resolver->release(QStringLiteral("d1"), APIError::unreachable());
        advance(0.1);
        QCOMPARE(outcomeOf(c, QStringLiteral("d1")), std::optional(Outcome::Failed));
        // Its turn now: a retry clears the failure at once and waits a full window.
        QVERIFY(c.retry(QStringLiteral("d1")));
        QVERIFY(!outcomeOf(c, QStringLiteral("d1")));
        QVERIFY(!c.failedUnreachable(QStringLiteral("d1")));
        // The retry's window counts from this moment: at 12300 ms on the clock the call is due at
        // 18300.
        const qint64 retriedAt = clock->elapsedMs();
        advance(6.1);
        QCOMPARE(resolver->calls.size(), 3);
        QCOMPARE(resolver->calls[2].action, QStringLiteral("approve"));
        QCOMPARE(resolver->calls[2].atMs, retriedAt + window);
    }

    // The lock stops new decisions, but taking one back must stay possible, or a held decision
    // would go out with no way to stop it.
    void lockedWindowRefusesStartButNotUndo()
    {
        UndoCoordinator &c = *coordinator;
        QVERIFY(c.start(QStringLiteral("d1"), Action::Approve));
        bool locked = true;
        // The predicate is asked at the time of each call: setting locked to false later is enough
        // to let the retry through, with no second setCanAct.
        c.setCanAct([&locked] { return !locked; });
        QVERIFY(!c.start(QStringLiteral("d2"), Action::Approve));
        QVERIFY(!c.retry(QStringLiteral("d2")));
        QVERIFY(!c.pending().contains(QStringLiteral("d2")));
        QVERIFY(c.undo(QStringLiteral("d1")));
        advance(10);
        QVERIFY(resolver->calls.isEmpty());
        locked = false;
        // The only start of d2 was refused, and a retry still works; it puts up an approve.
        QVERIFY(c.retry(QStringLiteral("d2")));
        QCOMPARE(c.pending().value(QStringLiteral("d2")).action, Action::Approve);
    }

    // An accepted cancel opens a question about the reason, an approve does not. A draft that was
    // never listed is asked about too, but has no entry among the headlines.
    void cancelOpensReasonAsk()
    {
        UndoCoordinator &c = *coordinator;
        c.reconcile({listed(QStringLiteral("d1"), QStringLiteral("Lunch plans"))});
        c.start(QStringLiteral("d1"), Action::Cancel);
        c.start(QStringLiteral("d2"), Action::Cancel); // never listed: no headline
        c.start(QStringLiteral("d3"), Action::Approve);
        advance(6.1);
        QCOMPARE(c.reasonAsks(), (QSet<QString>{QStringLiteral("d1"), QStringLiteral("d2")}));
        QCOMPARE(c.reasonHeadlines(), (QHash<QString, QString>{{QStringLiteral("d1"), QStringLiteral("Lunch plans")}}));

        // The list drops the draft: its headline is forgotten but the ask keeps its own copy.
        c.reconcile({});
        QVERIFY(!c.headlines().contains(QStringLiteral("d1")));
        QCOMPARE(c.reasonHeadlines().value(QStringLiteral("d1")), QStringLiteral("Lunch plans"));

        // An empty reason closes the question without sending anything. A real key is sent and
        // closes it as well, so both questions are gone at the end.
        awaitTask(c.sendReason(QStringLiteral("d2"), QString()));
        QVERIFY(resolver->reasons.isEmpty());
        awaitTask(c.sendReason(QStringLiteral("d1"), QStringLiteral("never_this_kind")));
        QCOMPARE(resolver->reasons.size(), 1);
        QCOMPARE(resolver->reasons[0].reason, QStringLiteral("never_this_kind"));
        QVERIFY(c.reasonAsks().isEmpty());
        QVERIFY(c.reasonHeadlines().isEmpty());
    }

    // Fixes keys, labels and their order. The keys are what sendReason passes to the resolver, so
    // a label can be reworded without touching them, while a changed key changes what is sent.
    void cancelReasonsTable()
    {
        const auto &reasons = UndoCoordinator::cancelReasons();
        QStringList keys, labels;
        for (const auto &reason : reasons) {
            keys << reason.key;
            labels << reason.label;
        }
        QCOMPARE(keys, (QStringList{"not_now", "wrong_content", "ill_handle_it", "never_this_kind"}));
        QCOMPARE(labels, (QStringList{"Not now", "Wrong", QString::fromUtf8("I\u2019ll do it"), "Never this kind"}));
    }

    // An empty list forgets the headlines of drafts that are settled, but a decision still in its
    // window or on the wire needs its headline until it ends. Here d1 is done, d2 is on the wire
    // and d3 is waiting.
    void syncKeepsHeadlinesOfHeldDecisions()
    {
        UndoCoordinator &c = *coordinator;
        c.reconcile({listed(QStringLiteral("d1")), listed(QStringLiteral("d2")), listed(QStringLiteral("d3"))});
        resolver->hold(QStringLiteral("d2"));
        c.start(QStringLiteral("d1"), Action::Approve);
        c.start(QStringLiteral("d2"), Action::Approve);
        advance(6.1); // d2 on the wire, d1 sending
        c.start(QStringLiteral("d3"), Action::Approve);
        c.reconcile({});
        QCOMPARE(outcomeOf(c, QStringLiteral("d1")), std::optional(Outcome::Done));
        QVERIFY(!c.headlines().contains(QStringLiteral("d1")));
        QVERIFY(c.headlines().contains(QStringLiteral("d2")));
        QVERIFY(c.headlines().contains(QStringLiteral("d3")));
        resolver->release(QStringLiteral("d2"));
    }

    // Whole seconds are rounded up: after 1001 ms there are 4.999 s left, shown as 5. The count
    // reaches 0 at the end of the window, never goes below it, and is 0 for a draft with nothing
    // pending.
    void secondsLeft()
    {
        UndoCoordinator &c = *coordinator;
        QCOMPARE(c.secondsLeft(QStringLiteral("d1")), 0);
        c.start(QStringLiteral("d1"), Action::Approve);
        const QDateTime tapped = clock->now();
        QCOMPARE(c.secondsLeft(QStringLiteral("d1"), tapped), 6);
        QCOMPARE(c.secondsLeft(QStringLiteral("d1"), tapped.addMSecs(1000)), 5);
        QCOMPARE(c.secondsLeft(QStringLiteral("d1"), tapped.addMSecs(1001)), 5);
        QCOMPARE(c.secondsLeft(QStringLiteral("d1"), tapped.addMSecs(6000)), 0);
        QCOMPARE(c.secondsLeft(QStringLiteral("d1"), tapped.addSecs(60)), 0);
        const auto pending = c.pending().value(QStringLiteral("d1"));
        // remaining takes the window in seconds and the present time in milliseconds: 6 - 1.5 =
        // 4.5. Times before the start give the full 6 and times past the end give 0, so the result
        // stays within the window.
        QCOMPARE(pending.remaining(6, clock->elapsedMs() + 1500), 4.5);
        QCOMPARE(pending.remaining(6, clock->elapsedMs() - 1000), 6.0);
        QCOMPARE(pending.remaining(6, clock->elapsedMs() + 9000), 0.0);
    }

    // Separates the latest pending decision from the latest one that can be undone. A decision on
    // the wire counts for the first and not for the second, so the command's title and its effect
    // follow undoableId.
    void undoCommand()
    {
        UndoCoordinator &c = *coordinator;
        QVERIFY(!c.undoTitle());
        QVERIFY(!c.undoLatest());
        resolver->hold(QStringLiteral("a"));
        resolver->hold(QStringLiteral("b"));
        c.start(QStringLiteral("a"), Action::Approve);
        advance(1);
        c.start(QStringLiteral("b"), Action::Cancel);
        // b was started a second after a, so the command names the cancel.
        QCOMPARE(c.undoTitle(), std::optional(QStringLiteral("Undo Cancel Draft")));
        QCOMPARE(c.latestPendingId(), std::optional(QStringLiteral("b")));

        // The newer cancel goes on the wire: the title names the older approve.
        c.commitTask(QStringLiteral("b"), Action::Cancel);
        QCOMPARE(c.undoTitle(), std::optional(QStringLiteral("Undo Approve")));
        QCOMPARE(c.undoableId(), std::optional(QStringLiteral("a")));
        QCOMPARE(c.latestPendingId(), std::optional(QStringLiteral("b")));

        // The clock goes from 1 s to 6.5 s, past the end of a's window at 6 s. Both drafts are now
        // on the wire, still pending, and there is nothing to undo.
        advance(5.5); // a's window ends
        QVERIFY(!c.undoTitle());
        QVERIFY(!c.undoLatest());
        QCOMPARE(c.pending().size(), 2);

        c.start(QStringLiteral("z"), Action::Approve);
        // Created after z was started, so it counts the one change that undoing z makes.
        QSignalSpy undoSpy(&c, &UndoCoordinator::undoChanged);
        QCOMPARE(c.undoLatest(), std::optional(QStringLiteral("z")));
        QCOMPARE(undoSpy.count(), 1);
        QVERIFY(!c.pending().contains(QStringLiteral("z")));
        resolver->release(QStringLiteral("a"));
        resolver->release(QStringLiteral("b"));
        advance(0.1);
    }

    // All three start in the same millisecond, so time cannot decide. x was started neither first
    // nor last, which shows that the greater id wins and not the order of the calls.
    void latestBreaksTiesByGreaterId()
    {
        UndoCoordinator &c = *coordinator;
        c.start(QStringLiteral("m"), Action::Approve);
        c.start(QStringLiteral("x"), Action::Approve);
        c.start(QStringLiteral("b"), Action::Approve);
        QCOMPARE(c.latestPendingId(), std::optional(QStringLiteral("x")));
    }

    void flushCommitsEverythingHeld_data()
    {
        QTest::addColumn<Answer>("second");
        QTest::addColumn<QStringList>("failed");
        QTest::addColumn<QStringList>("unreachable");
        QTest::newRow("both accepted") << Answer{} << QStringList{} << QStringList{};
        QTest::newRow("one refused") << Answer{APIError::rejected(QStringLiteral("expired"))}
                                     << QStringList{QStringLiteral("b")} << QStringList{};
        QTest::newRow("one offline") << Answer{APIError::offline()} << QStringList{QStringLiteral("b")}
                                     << QStringList{QStringLiteral("b")};
        QTest::newRow("one already") << Answer{APIError::rejected(QStringLiteral("already"))} << QStringList{}
                                     << QStringList{};
    }
    // A flush sends what is held without waiting for the windows and reports by draft what went
    // wrong. An unreachable draft appears in both lists, and "already" counts as no failure.
    void flushCommitsEverythingHeld()
    {
        QFETCH(Answer, second);
        QFETCH(QStringList, failed);
        QFETCH(QStringList, unreachable);
        UndoCoordinator &c = *coordinator;
        resolver->answer(QStringLiteral("b"), second.error);
        c.start(QStringLiteral("b"), Action::Approve);
        c.start(QStringLiteral("a"), Action::Cancel);
        advance(1);
        const FlushResult result = awaitTask(c.flush());
        QCOMPARE(resolver->calls.size(), 2);
        QCOMPARE(resolver->calls[0].atMs, qint64(1000)); // at once, not at the window's end
        // a is accepted in each row, so just b can appear in the lists.
        QCOMPARE(result.failed, failed);
        QCOMPARE(result.unreachable, unreachable);
        QVERIFY(result.unconfirmed.isEmpty());
        QVERIFY(!c.hasPending());
        // The window timers wake later and commit nothing a second time.
        advance(10);
        QCOMPARE(resolver->calls.size(), 2);
        QCOMPARE(clock->pendingSleeps(), 0);
    }

    // The clean-up matters as much as the answer: no deadline sleep may stay behind when there was
    // nothing to wait for.
    void flushWithNothingHeldAnswersAtOnce()
    {
        const FlushResult result = awaitTask(coordinator->flush());
        QCOMPARE(result, FlushResult());
        QCOMPARE(clock->pendingSleeps(), 0);
    }

    // With no answers coming, the flush has to end at its default deadline of 25 s (24.9 + 0.1)
    // and name what is still open. The commit that was on the wire before the flush is included.
    void flushStopsAtTheDeadline()
    {
        UndoCoordinator &c = *coordinator;
        for (const char *id : {"c", "a", "b"})
            resolver->hold(QString::fromLatin1(id));
        c.start(QStringLiteral("a"), Action::Approve);
        advance(6.1); // a already on the wire when the flush begins
        c.start(QStringLiteral("c"), Action::Approve);
        c.start(QStringLiteral("b"), Action::Cancel);
        auto flush = c.flush();
        advance(24.9);
        QVERIFY(!flush.isReady());
        advance(0.1);
        const FlushResult result = awaitTask(flush);
        // The ids come back sorted, although the drafts were started in the order a, c, b.
        QCOMPARE(result.unconfirmed, (QStringList{"a", "b", "c"}));
        QVERIFY(result.failed.isEmpty());
        // Neither the deadline's sleep nor the windows of b and c may remain.
        QCOMPARE(clock->pendingSleeps(), 0);

        // The commits go on after the flush answered and record what became of them.
        QVERIFY(c.hasPending());
        resolver->release(QStringLiteral("a"));
        resolver->release(QStringLiteral("b"), APIError::server(500));
        resolver->release(QStringLiteral("c"));
        advance(0.1);
        QVERIFY(!c.hasPending());
        QCOMPARE(outcomeOf(c, QStringLiteral("b")), std::optional(Outcome::Failed));
        QCOMPARE(resolver->calls.size(), 3);
    }

    // The flush reports on what was held when it began. The earlier failure is neither listed in
    // the result nor sent again, so there are two calls: the old one and the new one.
    void flushLeavesEarlierFailuresAlone()
    {
        UndoCoordinator &c = *coordinator;
        resolver->answer(QStringLiteral("old"), APIError::server(500));
        c.start(QStringLiteral("old"), Action::Approve);
        advance(6.1);
        QCOMPARE(outcomeOf(c, QStringLiteral("old")), std::optional(Outcome::Failed));
        c.start(QStringLiteral("new"), Action::Approve);
        const FlushResult result = awaitTask(c.flush(1000));
        QVERIFY(result.failed.isEmpty());
        QVERIFY(result.unconfirmed.isEmpty());
        QCOMPARE(resolver->calls.size(), 2);
    }

    // After sign-out the coordinator is dropped: sleeping windows commit nothing,
    // and a commit still on the wire ends without touching what is gone.
    void droppedCoordinatorCommitsNothingMore()
    {
        resolver->hold(QStringLiteral("wire"));
        coordinator->start(QStringLiteral("wire"), Action::Approve);
        advance(6.1);
        coordinator->start(QStringLiteral("window"), Action::Approve);
        advance(1);
        coordinator.reset();
        // Dropping the coordinator cancels the sleep of the open window at once.
        QCOMPARE(clock->pendingSleeps(), 0);
        advance(10);
        QCOMPARE(resolver->calls.size(), 1);
        // The resolver accepts the commit, but the one who would have told the callback is gone,
        // so committed stays empty.
        resolver->release(QStringLiteral("wire"));
        advance(0.1);
        QVERIFY(committed.isEmpty());

        // A new coordinator (the next session) starts clean.
        UndoCoordinator &next = *make();
        QVERIFY(!next.hasPending());
        QVERIFY(next.outcomes().isEmpty());
    }

    // A caller waiting on a flush must get an answer even if the coordinator goes away. The
    // deadline still runs out after 5 s and the held draft is reported as unconfirmed.
    void flushAnswersEvenWhenDroppedMeanwhile()
    {
        resolver->hold(QStringLiteral("a"));
        coordinator->start(QStringLiteral("a"), Action::Approve);
        auto flush = coordinator->flush(5000);
        coordinator.reset();
        advance(5);
        const FlushResult result = awaitTask(flush);
        QCOMPARE(result.unconfirmed, QStringList{QStringLiteral("a")});
        QVERIFY(result.failed.isEmpty());
        resolver->release(QStringLiteral("a"));
        advance(0.1);
    }

    // The first window would have ended at 6000. After the undo at 5000 the same action is started
    // again, so an old timer that looked at the draft and action alone would send too early; the
    // call must come at 5000 + 6000 = 11000.
    void lateTimerIsHarmless()
    {
        UndoCoordinator &c = *coordinator;
        c.start(QStringLiteral("d1"), Action::Approve);
        advance(5);
        c.undo(QStringLiteral("d1"));
        c.start(QStringLiteral("d1"), Action::Approve);
        advance(5.9);
        QVERIFY(resolver->calls.isEmpty());
        advance(0.2);
        QCOMPARE(resolver->calls.size(), 1);
        QCOMPARE(resolver->calls[0].atMs, qint64(11000));
    }

    // Signals follow changes of state, not calls, so repeating the same list stays silent.
    void notifiesOnlyOnRealChange()
    {
        UndoCoordinator &c = *coordinator;
        QSignalSpy outcomesSpy(&c, &UndoCoordinator::outcomesChanged);
        QSignalSpy pendingSpy(&c, &UndoCoordinator::pendingChanged);
        QSignalSpy hasPendingSpy(&c, &UndoCoordinator::hasPendingChanged);
        QSignalSpy inFlightSpy(&c, &UndoCoordinator::inFlightChanged);
        c.reconcile({listed(QStringLiteral("d1"))});
        c.reconcile({listed(QStringLiteral("d1"))});
        QCOMPARE(outcomesSpy.count(), 0);
        c.start(QStringLiteral("d1"), Action::Approve);
        c.start(QStringLiteral("d2"), Action::Approve);
        QCOMPARE(pendingSpy.count(), 2);
        // hasPending turns true with the first draft; the second changes pending but not this
        // flag. It signals again when the last commit is finished.
        QCOMPARE(hasPendingSpy.count(), 1);
        advance(6.1);
        QCOMPARE(inFlightSpy.count(), 4); // in and out, per draft
        QCOMPARE(outcomesSpy.count(), 2);
        QCOMPARE(hasPendingSpy.count(), 2);
        c.reconcile({listed(QStringLiteral("d1")), listed(QStringLiteral("d2"))});
        QCOMPARE(outcomesSpy.count(), 2);
        c.reconcile({});
        // Both drafts become done in one reconcile, and that makes one signal, not one per draft.
        QCOMPARE(outcomesSpy.count(), 3);
        c.reconcile({});
        QCOMPARE(outcomesSpy.count(), 3);
    }

    // Putting a waiting decision off also takes it back: the entry goes and nothing is sent when
    // the old window would have ended.
    void laterTakesBackAWaitingDecision()
    {
        QTemporaryDir dir;
        QSettings store(dir.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        UndoCoordinator &c = *make(&store);
        c.start(QStringLiteral("d1"), Action::Approve);
        advance(2);
        c.later(QStringLiteral("d1"));
        QVERIFY(c.pending().isEmpty());
        QVERIFY(c.isSnoozed(QStringLiteral("d1")));
        QVERIFY(!c.isVisible(QStringLiteral("d1")));
        advance(10);
        QVERIFY(resolver->calls.isEmpty());

        // The store keeps the end of the snooze as seconds since the epoch. The clock has moved 10
        // s since the tap, so those are taken off before the three hours (10800 s) are added.
        const double until = store.value(UndoCoordinator::snoozeKey).toMap().value(QStringLiteral("d1")).toDouble();
        QCOMPARE(until, double(clock->now().toMSecsSinceEpoch() - 10000) / 1000.0 + 10800);

        // A restart keeps the snooze; it ends exactly three hours after the tap.
        UndoCoordinator &again = *make(&store);
        QVERIFY(again.isSnoozed(QStringLiteral("d1")));
        // 10 s of the three hours have passed. This step stops 1 ms short of the end, and the next
        // one reaches it exactly, where the snooze is over.
        clock->advance(10800 - 10 - 0.001);
        QVERIFY(again.isSnoozed(QStringLiteral("d1")));
        clock->advance(0.001);
        QVERIFY(!again.isSnoozed(QStringLiteral("d1")));
        QVERIFY(again.isVisible(QStringLiteral("d1")));
    }

    // Put off while on the wire, then refused: the card must come back, or the
    // person would believe it went out.
    void failureWakesASnoozedDraft_data()
    {
        QTest::addColumn<bool>("failsOnTheWire");
        QTest::newRow("commit fails") << true;
        QTest::newRow("list marks it failed") << false;
    }
    // Covers both ways a failure can arrive: as the answer to the commit, or later as a mark in
    // the list after the commit was accepted. Either one must remove the snooze from the store
    // too, or a restart would hide the card again.
    void failureWakesASnoozedDraft()
    {
        QFETCH(bool, failsOnTheWire);
        QTemporaryDir dir;
        QSettings store(dir.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        UndoCoordinator &c = *make(&store);
        resolver->hold(QStringLiteral("d1"));
        c.start(QStringLiteral("d1"), Action::Approve);
        advance(6.1);
        c.later(QStringLiteral("d1")); // on the wire: it goes on
        QVERIFY(c.inFlight().contains(QStringLiteral("d1")));
        QVERIFY(!c.isVisible(QStringLiteral("d1")));

        if (failsOnTheWire) {
            resolver->release(QStringLiteral("d1"), APIError::server(502));
            advance(0.1);
        } else {
            resolver->release(QStringLiteral("d1"));
            advance(0.1);
            QVERIFY(!c.isVisible(QStringLiteral("d1"))); // accepted: still put off
            c.reconcile({listed(QStringLiteral("d1"), {}, true)});
        }
        QCOMPARE(outcomeOf(c, QStringLiteral("d1")), std::optional(Outcome::Failed));
        QVERIFY(c.isVisible(QStringLiteral("d1")));
        QVERIFY(!store.value(UndoCoordinator::snoozeKey).toMap().contains(QStringLiteral("d1")));

        // Putting off the failed card afterwards is the person's choice and holds.
        c.later(QStringLiteral("d1"));
        QVERIFY(!c.isVisible(QStringLiteral("d1")));
    }

    void storedSnoozesLoad_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("snoozed");
        // Stands for the present on the test clock. The nearest entry is 60 s ahead, so the clock
        // has to start close to this value for the rows to hold.
        const double now = 1'765'000'000;
        QTest::newRow("one ahead, one passed")
            << QVariant(QVariantMap{{"ahead", now + 7200}, {"passed", now - 3600}}) << QStringList{"ahead"};
        // Integers are accepted as well as doubles.
        QTest::newRow("whole numbers") << QVariant(QVariantMap{{"ahead", qint64(now) + 60}}) << QStringList{"ahead"};
        // One value that is not a number discards the whole map, including the valid entry beside
        // it.
        QTest::newRow("one value is text")
            << QVariant(QVariantMap{{"ahead", now + 7200}, {"odd", QStringLiteral("soon")}}) << QStringList{};
        QTest::newRow("not a map") << QVariant(QStringLiteral("ahead")) << QStringList{};
        QTest::newRow("nothing stored") << QVariant() << QStringList{};
    }
    void storedSnoozesLoad()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, snoozed);
        QTemporaryDir dir;
        QSettings store(dir.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        // An invalid variant means the key is left out of the file altogether.
        if (stored.isValid())
            store.setValue(UndoCoordinator::snoozeKey, stored);
        // Writes the values out before a second QSettings opens the same file.
        store.sync();
        QSettings reread(dir.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        UndoCoordinator &c = *make(&reread);
        QStringList ids = c.snoozed().keys();
        // Sorted so that the comparison does not depend on the order in which the container gives
        // its keys.
        ids.sort();
        QCOMPARE(ids, snoozed);
        // Loading never rewrites the store.
        QCOMPARE(reread.value(UndoCoordinator::snoozeKey), stored);
    }

    // Without a store, a snooze works for the life of the coordinator and is gone with the next
    // one. The second make destroys the first coordinator, so c is not to be used after it.
    void snoozesWithoutStoreLiveInMemory()
    {
        UndoCoordinator &c = *coordinator;
        c.later(QStringLiteral("d1"));
        QVERIFY(c.isSnoozed(QStringLiteral("d1")));
        UndoCoordinator &again = *make();
        QVERIFY(!again.isSnoozed(QStringLiteral("d1")));
    }

    // The phases combine three sources: waiting decisions, commits on the wire and failed
    // outcomes. p is started after the others have left their windows, so that all three occur
    // together.
    void phases()
    {
        UndoCoordinator &c = *coordinator;
        resolver->answer(QStringLiteral("f"), APIError::server(500));
        resolver->hold(QStringLiteral("w"));
        c.start(QStringLiteral("f"), Action::Approve);
        c.start(QStringLiteral("w"), Action::Approve);
        advance(6.1);
        c.start(QStringLiteral("p"), Action::Cancel);
        const auto phases = c.phases();
        QCOMPARE(phases.size(), 3);
        QCOMPARE(phases.value(QStringLiteral("p")), DecisionPhase::waiting(Action::Cancel));
        QCOMPARE(phases.value(QStringLiteral("w")), DecisionPhase::of(DecisionPhase::OnTheWire));
        QCOMPARE(phases.value(QStringLiteral("f")), DecisionPhase::of(DecisionPhase::Failed));
        resolver->release(QStringLiteral("w"));
    }

    // Reads values by property name, as a view would. There the set of reason questions arrives as
    // a string list and a missing undo title as an empty string, where the C++ getter gives
    // nullopt.
    void viewProperties()
    {
        UndoCoordinator &c = *coordinator;
        c.start(QStringLiteral("d1"), Action::Cancel);
        QCOMPARE(c.pending().value(QStringLiteral("d1")).action, Action::Cancel);
        QCOMPARE(c.property("undoTitle").toString(), QStringLiteral("Undo Cancel Draft"));
        QVERIFY(c.property("hasPending").toBool());
        advance(6.1);
        QVERIFY(c.outcomes().contains(QStringLiteral("d1")));
        QCOMPARE(c.outcomes().value(QStringLiteral("d1")).kind, UndoCoordinator::Outcome::Sending);
        QCOMPARE(c.property("reasonAsks").toStringList(), QStringList{QStringLiteral("d1")});
        QCOMPARE(c.property("undoTitle").toString(), QString());
    }
};

VEZARU_TEST_MAIN(TestUndoCoordinator)
#include "tst_undocoordinator.moc"
