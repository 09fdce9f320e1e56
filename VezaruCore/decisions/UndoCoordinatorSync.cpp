// Reconciling decisions with the approvals list, visibility and snoozes.
#include "decisions/Approval.h"
#include "decisions/ApprovalRules.h"
#include "decisions/UndoCoordinator.h"
#include "decisions/UndoCoordinatorChanges.h"

#include <QSettings>

// Runs in three steps: collect the listed and failed ids, refresh the headlines, then advance the
// outcomes. With an empty list, each Sending or Already outcome becomes Done.
void UndoCoordinator::reconcile(const QList<Listed> &listed)
{
    Changes changes(this);
    QSet<QString> listedIds;
    QSet<QString> failedIds;
    for (const Listed &draft : listed) {
        listedIds.insert(draft.id);
        if (draft.failed)
            failedIds.insert(draft.id);
    }

    // Forget headlines of drafts no longer listed, unless a decision still needs them.
    for (auto it = m_headlines.begin(); it != m_headlines.end();) {
        if (!m_pending.contains(it.key()) && !m_inFlight.contains(it.key()))
            it = m_headlines.erase(it);
        else
            ++it;
    }
    // Inserting overwrites, so a changed headline is picked up, and for an id listed twice the
    // last one wins.
    for (const Listed &draft : listed)
        m_headlines.insert(draft.id, draft.headline);

    // Outcomes only move forward: sending -> failed or done, already -> done.
    const QHash<QString, Outcome> before = m_outcomes;
    // Walks a copy, because setOutcome() writes to m_outcomes during the loop.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QString &id = it.key();
        switch (it->kind) {
        case Outcome::Sending:
            // Failure is tested first. A draft that is listed and not failed stays Sending until a
            // later list settles it.
            if (failedIds.contains(id))
                setOutcome(id, Outcome::failed());
            else if (!listedIds.contains(id))
                setOutcome(id, Outcome::done());
            break;
        case Outcome::Already:
            if (!listedIds.contains(id))
                setOutcome(id, Outcome::done());
            break;
        // Final here: a Failed outcome is cleared by start(), and a Done one is replaced only by
        // another commit.
        case Outcome::Done:
        case Outcome::Failed:
            break;
        }
    }
}

// Failed drafts must be among the approvals, or a Sending outcome for one would be taken as done.
void UndoCoordinator::sync(const QList<Approval> &approvals)
{
    QList<Listed> listed;
    listed.reserve(approvals.size());
    for (const Approval &approval : approvals)
        listed.append(Listed{approval.id, ApprovalRules::headline(approval), approval.isFailed()});
    reconcile(listed);
}

bool UndoCoordinator::isSnoozed(const QString &id) const
{
    const auto until = m_snoozed.constFind(id);
    // An entry ends exactly at its instant. It stays in m_snoozed afterwards, and no signal marks
    // its end, so callers have to ask again.
    return until != m_snoozed.cend() && *until > m_clock->now();
}

bool UndoCoordinator::isVisible(const QString &id) const
{
    // A failure wakes a snoozed draft (setOutcome), so a failed decision shows.
    if (isSnoozed(id))
        return false;
    const auto outcome = m_outcomes.constFind(id);
    // Drafts with no outcome, or with one that is Sending, Failed or Already, stay visible.
    return outcome == m_outcomes.cend() || outcome->kind != Outcome::Done;
}

void UndoCoordinator::later(const QString &id)
{
    Changes changes(this);
    // A decision in its window is taken back; one on the wire goes on.
    undo(id);
    // 10800 s * 1000 is 10,800,000 ms, three hours from now; putting the draft off again restarts
    // the full time.
    m_snoozed.insert(id, m_clock->now().addMSecs(qint64(snoozeLength * 1000)));
    saveSnoozes();
}

void UndoCoordinator::saveSnoozes()
{
    if (!m_snoozeStore)
        return;
    QVariantMap stored;
    // The whole map is rewritten on each save, as seconds since the epoch: 1700000000500 ms is
    // stored as 1700000000.5.
    for (auto it = m_snoozed.cbegin(); it != m_snoozed.cend(); ++it)
        stored.insert(it.key(), double(it->toMSecsSinceEpoch()) / 1000.0);
    m_snoozeStore->setValue(snoozeKey, stored);
}

void UndoCoordinator::loadSnoozes()
{
    const QVariant stored = m_snoozeStore->value(snoozeKey);
    // Also the way out when nothing has been stored yet, since a missing key gives an invalid
    // variant.
    if (stored.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = stored.toMap();
    QHash<QString, QDateTime> loaded;
    const QDateTime now = m_clock->now();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        switch (it->typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            break;
        default:
            return; // one unreadable value spoils the whole map
        }
        // Rounding to the nearest millisecond undoes the small error that a fraction of a second
        // can pick up as a double.
        const QDateTime until = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(it->toDouble() * 1000)), Qt::UTC);
        if (until > now)
            loaded.insert(it.key(), until);
    }
    // Assigned only after each entry has passed, and without a Changes scope: this runs in the
    // constructor, before anyone can be connected.
    m_snoozed = loaded;
}
