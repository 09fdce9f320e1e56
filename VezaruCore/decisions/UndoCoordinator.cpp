/*
 * Carries a decision from the tap to its outcome. start() records it as pending and spawns
 * runWindow(), which sleeps through the undo window and then goes through commitTask() to
 * commit(), where the resolver is asked and setOutcome() stores the result. A generation number
 * per id, raised by start(), undo() and commit(), tells a waking timer that it is out of date.
 * While an id is in m_inFlight it can be neither restarted nor undone, and m_commits holds the
 * handle that others wait on.
 */
#include "decisions/UndoCoordinator.h"
#include "base/Log.h"
#include "base/Spawn.h"
#include "decisions/UndoCoordinatorChanges.h"

#include <QSettings>

#include <cmath>

UndoCoordinator::UndoCoordinator(qint64 windowMs, qint64 commitDeadlineMs, std::shared_ptr<ApprovalResolver> resolver,
                                 QSettings *snoozeStore, Clock *clock, QObject *parent)
    : QObject(parent), m_windowMs(windowMs), m_commitDeadlineMs(commitDeadlineMs), m_resolver(std::move(resolver)),
      m_snoozeStore(snoozeStore), m_clock(clock)
{
    if (m_snoozeStore)
        loadSnoozes();
}

UndoCoordinator::~UndoCoordinator()
{
    // Sleeping window timers end without committing; running commits finish
    // on the service's side but their outcome has no one left to hear it.
    for (const CancelToken &timer : std::as_const(m_timers))
        timer.cancel();
}

double UndoCoordinator::Pending::remaining(double windowSeconds, qint64 nowMs) const
{
    // With a 5 s window, startedOn 1000 and nowMs 3500 this gives 5.0 - 2.5 = 2.5; at nowMs 7000
    // it gives -1.0, which the clamp turns into 0.
    const double left = windowSeconds - double(nowMs - startedOn) / 1000.0;
    return std::clamp(left, 0.0, windowSeconds);
}

int UndoCoordinator::bumpGeneration(const QString &id)
{
    // The first number is 1, so the -1 that runWindow() reads for an unknown id never matches a
    // real timer.
    const int next = m_generation.value(id, 0) + 1;
    m_generation.insert(id, next);
    return next;
}

bool UndoCoordinator::start(const QString &id, Action action)
{
    // A decision on the wire cannot be replaced.
    if (m_inFlight.contains(id) || !m_canAct())
        return false;
    Changes changes(this);
    if (auto timer = m_timers.constFind(id); timer != m_timers.cend())
        timer->cancel();
    // Cancelling cannot stop a timer whose sleep has already ended; the new number makes that one
    // give up when it runs on.
    const int generation = bumpGeneration(id);
    m_pending.insert(id, Pending{action, m_clock->now(), m_clock->elapsedMs()});
    m_lastAction.insert(id, action);
    // Only a failure is cleared by a new start. Other outcomes stay until commit() or reconcile()
    // replaces them.
    if (auto outcome = m_outcomes.constFind(id); outcome != m_outcomes.cend() && outcome->kind == Outcome::Failed) {
        m_outcomes.remove(id);
        m_unreachable.remove(id);
    }
    CancelToken timer;
    m_timers.insert(id, timer);
    // The coroutine can outlive this object, so it gets a guarded pointer and its own copies of
    // the id and generation.
    spawn(runWindow(QPointer<UndoCoordinator>(this), id, generation, m_clock->sleep(windowSeconds(), timer)));
    return true;
}

QCoro::Task<> UndoCoordinator::runWindow(QPointer<UndoCoordinator> self, QString id, int generation,
                                         OneShot<bool> slept)
{
    if (!co_await slept || !self)
        co_return;
    // Undone, restarted or committed since this timer began: nothing to do.
    if (self->m_generation.value(id, -1) != generation)
        co_return;
    const auto pending = self->m_pending.constFind(id);
    if (pending == self->m_pending.cend())
        co_return;
    if (auto commit = self->commitTask(id, pending->action))
        co_await *commit;
}

bool UndoCoordinator::undo(const QString &id)
{
    // Already on its way: it will go through, and the caller must say so.
    if (m_inFlight.contains(id))
        return false;
    Changes changes(this);
    if (auto timer = m_timers.constFind(id); timer != m_timers.cend()) {
        timer->cancel();
        m_timers.remove(id);
    }
    bumpGeneration(id);
    return m_pending.remove(id) > 0;
}

bool UndoCoordinator::retry(const QString &id)
{
    // m_lastAction is not cleared by undo() or commit(), so the action is still known after a
    // failure.
    return start(id, m_lastAction.value(id, Action::Approve));
}

std::optional<OneShot<bool>> UndoCoordinator::commitTask(const QString &id, Action action)
{
    // A second caller shares the running commit, so the resolver is not asked twice for one
    // decision.
    if (auto running = m_commits.constFind(id); running != m_commits.cend())
        return *running;
    if (m_inFlight.contains(id))
        return std::nullopt;
    OneShot<bool> done;
    // Stored before commit() starts, because commit() runs at once up to its first suspension and
    // removes this entry when it ends. Stored afterwards, a commit that finished immediately would
    // leave its handle behind.
    m_commits.insert(id, done);
    commit(id, action, done);
    return done;
}

QCoro::Task<> UndoCoordinator::commit(QString id, Action action, OneShot<bool> done)
{
    QPointer<UndoCoordinator> self(this);
    {
        // This scope must close before the co_await below. Left open, it would keep m_changeDepth
        // raised, and changes made by other operations meanwhile would not be announced.
        Changes changes(this);
        m_inFlight.insert(id);
        // Not cancelled: the timer may be what waits for this commit.
        m_timers.remove(id);
        bumpGeneration(id);
    }

    // The frame keeps the resolver alive for the whole call, even if this
    // coordinator goes away meanwhile.
    const std::shared_ptr<ApprovalResolver> resolver = m_resolver;
    const std::optional<APIError> error = co_await resolver->resolve(id, rawValue(action));
    if (!self) {
        // Whoever waits on the handle must be released on this path too.
        done.set(true);
        co_return;
    }

    const bool accepted = !error;
    {
        Changes changes(this);
        if (accepted) {
            setOutcome(id, Outcome::sending(m_clock->now()));
            if (action == Action::Cancel) {
                m_reasonAsks.insert(id);
                // Copied because reconcile() forgets the headline once the draft leaves the list,
                // while the reason ask may still be open.
                if (auto headline = m_headlines.constFind(id); headline != m_headlines.cend())
                    m_reasonHeadlines.insert(id, *headline);
            }
        } else if (error->kind() == APIError::Kind::Rejected && error->reason() == QLatin1String("already")) {
            setOutcome(id, Outcome::already());
        } else {
            Log::write([&] { qCWarning(logAPI) << "decision on draft" << id << "did not go through:" << *error; });
            setOutcome(id, Outcome::failed());
            if (error->isConnectionProblem())
                m_unreachable.insert(id);
        }
        m_pending.remove(id);
        m_inFlight.remove(id);
    }

    // Runs after the change scope has closed, so observers have been told before the callback. The
    // callback may destroy this coordinator, hence the check of self after it.
    if ((accepted || m_outcomes.value(id).kind == Outcome::Already) && m_onCommitted)
        m_onCommitted(id);
    if (self)
        m_commits.remove(id);
    // Set last: flush() reports an id still in m_commits as unconfirmed, so the entry has to be
    // gone before a waiter resumes.
    done.set(true);
}

void UndoCoordinator::setOutcome(const QString &id, const Outcome &outcome)
{
    // Callers hold a Changes scope, which is what announces the new outcome and any snooze removed
    // here.
    m_outcomes.insert(id, outcome);
    if (outcome.kind != Outcome::Failed) {
        m_unreachable.remove(id);
        return;
    }
    // A decision that failed must be seen, even if the draft was put off while
    // it was on its way: otherwise the person believes it went out.
    if (m_snoozed.remove(id) > 0)
        saveSnoozes();
}

int UndoCoordinator::secondsLeft(const QString &id, const QDateTime &now) const
{
    const auto pending = m_pending.constFind(id);
    if (pending == m_pending.cend())
        return 0;
    // Rounded up, so the count reaches 0 only when the window is over: with a 5 s window, 4200 ms
    // after the tap leaves 0.8 and shows 1.
    const double left = windowSeconds() - double(pending->startedAt.msecsTo(now)) / 1000.0;
    return std::max(0, int(std::ceil(left)));
}

const QList<UndoCoordinator::CancelReason> &UndoCoordinator::cancelReasons()
{
    static const QList<CancelReason> reasons = {
        {QStringLiteral("not_now"), QStringLiteral("Not now")},
        {QStringLiteral("wrong_content"), QStringLiteral("Wrong")},
        {QStringLiteral("ill_handle_it"), QStringLiteral("I\u2019ll do it")},
        {QStringLiteral("never_this_kind"), QStringLiteral("Never this kind")},
    };
    return reasons;
}

QCoro::Task<> UndoCoordinator::sendReason(QString id, QString reason)
{
    {
        Changes changes(this);
        // The ask closes before anything is sent, so it does not wait for the service.
        m_reasonAsks.remove(id);
        m_reasonHeadlines.remove(id);
    }
    if (reason.isEmpty())
        co_return;
    const std::shared_ptr<ApprovalResolver> resolver = m_resolver;
    co_await resolver->sendCancelReason(id, reason);
}
