// Flushing held decisions at quit and sign-out, the Undo command, and the
// observed properties as the screens read them.
#include "decisions/UndoCoordinator.h"
#include "decisions/UndoCoordinatorChanges.h"

#include <algorithm>

namespace {
// Waits for every commit in turn, then opens the gate; stops early once the
// flush no longer listens.
QCoro::Task<> openWhenAllDone(QList<OneShot<bool>> commits, OneShot<bool> gate, CancelToken stop)
{
    for (const OneShot<bool> &commit : commits) {
        if (stop.isCancelled())
            co_return;
        co_await commit;
    }
    gate.set(true);
}

// Opens the gate when the deadline passes (or its sleep is cancelled).
QCoro::Task<> openAtDeadline(OneShot<bool> sleep, OneShot<bool> gate)
{
    co_await sleep;
    gate.set(true);
}

QStringList sorted(QStringList ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}
} // namespace

QCoro::Task<FlushResult> UndoCoordinator::flush(std::optional<qint64> timeoutMs)
{
    QPointer<UndoCoordinator> self(this);
    QStringList flushed;
    QList<OneShot<bool>> waits;
    for (auto it = m_commits.cbegin(); it != m_commits.cend(); ++it) {
        flushed.append(it.key());
        waits.append(*it);
    }
    // Everything still inside its window is committed now, without the rest of it.
    QList<std::pair<QString, Action>> held;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        if (!m_commits.contains(it.key()) && !m_inFlight.contains(it.key()))
            held.append({it.key(), it->action});
    std::sort(held.begin(), held.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[id, action] : held) {
        flushed.append(id);
        if (auto commit = commitTask(id, action))
            waits.append(*commit);
    }

    if (!waits.isEmpty()) {
        const qint64 deadline = timeoutMs.value_or(m_commitDeadlineMs);
        OneShot<bool> gate;
        CancelToken stop;
        openWhenAllDone(waits, gate, stop);
        openAtDeadline(m_clock->sleep(double(deadline) / 1000.0, stop), gate);
        co_await gate;
        // Commits still running go on and record their outcome when they end.
        stop.cancel();
    }

    if (!self) // nothing known any more: nothing may be reported as gone through
        co_return FlushResult{{}, sorted(flushed), {}};
    FlushResult result;
    for (const QString &id : std::as_const(flushed)) {
        if (m_commits.contains(id)) {
            result.unconfirmed.append(id);
        } else if (auto outcome = m_outcomes.constFind(id);
                   outcome != m_outcomes.cend() && outcome->kind == Outcome::Failed) {
            result.failed.append(id);
            if (m_unreachable.contains(id))
                result.unreachable.append(id);
        }
    }
    result.failed = sorted(result.failed);
    result.unconfirmed = sorted(result.unconfirmed);
    result.unreachable = sorted(result.unreachable);
    co_return result;
}

std::optional<QString> UndoCoordinator::newestPending(bool skipInFlight) const
{
    std::optional<QString> best;
    QDateTime bestAt;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        if (skipInFlight && m_inFlight.contains(it.key()))
            continue;
        if (!best || it->startedAt > bestAt || (it->startedAt == bestAt && it.key() > *best)) {
            best = it.key();
            bestAt = it->startedAt;
        }
    }
    return best;
}

std::optional<QString> UndoCoordinator::latestPendingId() const
{
    return newestPending(false);
}

std::optional<QString> UndoCoordinator::undoableId() const
{
    return newestPending(true);
}

std::optional<QString> UndoCoordinator::undoTitle() const
{
    const auto id = undoableId();
    if (!id)
        return std::nullopt;
    return m_pending.value(*id).action == Action::Cancel ? QStringLiteral("Undo Cancel Draft")
                                                         : QStringLiteral("Undo Approve");
}

std::optional<QString> UndoCoordinator::undoLatest()
{
    const auto id = undoableId();
    if (id)
        undo(*id);
    return id;
}

namespace {
QStringList sortedIds(const QSet<QString> &ids)
{
    return sorted(QStringList(ids.cbegin(), ids.cend()));
}
} // namespace

QStringList UndoCoordinator::inFlightForView() const
{
    return sortedIds(m_inFlight);
}

QStringList UndoCoordinator::reasonAsksForView() const
{
    return sortedIds(m_reasonAsks);
}

