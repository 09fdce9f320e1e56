/*
 * Joins the session's approvals, crew store and undo coordinator into one object for the views.
 * Store and coordinator signals lead either to refresh(), which rebuilds the list, or to bump(),
 * which only raises the revision. Decisions are passed on to the coordinator, while edits run as a
 * coroutine through the model. When the session's stores change, retarget() drops all per-session
 * state and links to the new ones.
 */
#include "app/DraftsArea.h"

#include "app/AppModel.h"
#include "base/Spawn.h"
#include "decisions/UndoCoordinator.h"

DraftsArea::DraftsArea(AppModel *model) : QObject(model), m_model(model), m_list(new DraftsListModel(this))
{
    // These links are to the model itself and stay out of m_links, so they outlive each
    // retarget().
    connect(model, &AppModel::storesChanged, this, &DraftsArea::retarget);
    for (auto changed : {&AppModel::minuteChanged, &AppModel::homeAvailableChanged, &AppModel::lockedChanged})
        connect(model, changed, this, &DraftsArea::bump);
    retarget();
}

void DraftsArea::retarget()
{
    // Old stores may still be alive and would otherwise keep driving this area.
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    // Marks edits still running as belonging to an earlier session; runEdit() compares this number
    // when it resumes.
    ++m_generation;
    m_undo = m_model->undo();
    // An edit from the earlier session returns without clearing busy, so it is cleared here.
    setBusy(false);
    setProblem({});
    m_lastSeen.clear();
    m_editing.clear();
    m_handledElsewhere.clear();
    m_reasonSending.clear();
    m_reasonFailed.clear();
    if (ApprovalsStore *approvals = m_model->approvals()) {
        m_links << connect(approvals, &ResourceStoreBase::valueChanged, this, &DraftsArea::refresh);
        for (auto changed : {&ResourceStoreBase::stateChanged, &ResourceStoreBase::confirmedChanged})
            m_links << connect(approvals, changed, this, &DraftsArea::bump);
    }
    if (CrewStore *home = m_model->crew())
        m_links << connect(home, &ResourceStoreBase::valueChanged, this, &DraftsArea::bump);
    if (m_undo) {
        // The list is built from the coordinator as well as the approvals, so these need a full
        // refresh().
        for (auto changed : {&UndoCoordinator::pendingChanged, &UndoCoordinator::inFlightChanged,
                             &UndoCoordinator::outcomesChanged, &UndoCoordinator::snoozedChanged})
            m_links << connect(m_undo.data(), changed, this, &DraftsArea::refresh);
        m_links << connect(m_undo.data(), &UndoCoordinator::lastActionChanged, this, &DraftsArea::bump);
        m_links << connect(m_undo.data(), &UndoCoordinator::undoChanged, this, &DraftsArea::undoChanged);
        for (auto changed : {&UndoCoordinator::reasonAsksChanged, &UndoCoordinator::reasonHeadlinesChanged})
            m_links << connect(m_undo.data(), changed, this, &DraftsArea::reasonsChanged);
    }
    refresh();
    // The new coordinator need not signal by itself, yet values read through it may differ now.
    Q_EMIT undoChanged();
    Q_EMIT reasonsChanged();
}

void DraftsArea::refresh()
{
    ApprovalsStore *approvals = m_model->approvals();
    m_list->update(approvals ? approvals->value() : std::nullopt, m_undo.data());
    // Entries are added or replaced but not removed here, so a draft that leaves the list keeps
    // its last known copy until retarget().
    if (approvals && approvals->value())
        for (const Approval &draft : approvals->value()->items)
            m_lastSeen.insert(draft.id, draft);
    if (m_undo)
        for (auto outcome = m_undo->outcomes().cbegin(); outcome != m_undo->outcomes().cend(); ++outcome)
            if (outcome->kind == UndoCoordinator::Outcome::Already)
                m_handledElsewhere.insert(outcome.key());
    // Comes after the list and both records are updated, so views reacting to the revision read
    // the new state.
    bump();
    const bool loaded = approvals && approvals->hasValue();
    if (loaded != m_loaded) {
        m_loaded = loaded;
        Q_EMIT loadedChanged();
    }
}

void DraftsArea::bump()
{
    ++m_revision;
    Q_EMIT revisionChanged();
}

QString DraftsArea::undoableId() const
{
    return m_undo ? m_undo->undoableId().value_or(QString()) : QString();
}

QString DraftsArea::undoTitle() const
{
    return m_undo ? m_undo->undoTitle().value_or(QString()) : QString();
}

double DraftsArea::windowSeconds() const
{
    return m_undo ? m_undo->windowSeconds() : 0;
}

// Returns true when the caller must stop, and has then already set the problem text.
bool DraftsArea::refuseWhileLocked()
{
    if (!m_model->locked())
        return false;
    setProblem(AppModel::lockedText);
    return true;
}

bool DraftsArea::approve(const QString &id)
{
    // The lock is checked first, so its message appears even when there is no coordinator.
    if (refuseWhileLocked() || !m_undo)
        return false;
    return m_undo->start(id, DecisionAction::Approve);
}

bool DraftsArea::cancel(const QString &id)
{
    if (refuseWhileLocked() || !m_undo)
        return false;
    return m_undo->start(id, DecisionAction::Cancel);
}

// Does not ask refuseWhileLocked(), so a take-back is still passed on while locked.
bool DraftsArea::takeBack(const QString &id)
{
    return m_undo && m_undo->undo(id);
}

bool DraftsArea::retry(const QString &id)
{
    if (refuseWhileLocked() || !m_undo)
        return false;
    return m_undo->retry(id);
}

void DraftsArea::later(const QString &id)
{
    if (m_undo)
        m_undo->later(id);
}

void DraftsArea::giveReason(const QString &id, const QString &reason)
{
    if (m_undo)
        m_undo->sendReason(id, reason);
}

int DraftsArea::secondsLeft(const QString &id) const
{
    return m_undo ? m_undo->secondsLeft(id) : 0;
}

void DraftsArea::edit(const QString &id, const QVariantMap &fields)
{
    QMap<QString, QString> texts;
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        texts.insert(field.key(), field.value().toString());
    // Clearing first means the same refusal twice in a row is announced twice, as setProblem()
    // ignores an unchanged text.
    setProblem({});
    setBusy(true);
    spawn(runEdit(this, m_generation, id, std::move(texts)));
}

// Takes everything by value, because the coroutine outlives the call that started it. If an edit
// starts at generation 3 and retarget() makes it 4, the late answer is dropped and cannot clear
// the busy flag of a newer edit.
QCoro::Task<> DraftsArea::runEdit(QPointer<DraftsArea> self, int generation, QString id, QMap<QString, QString> fields)
{
    const std::optional<QString> said = co_await self->m_model->editDraft(id, std::move(fields));
    // A session that ended meanwhile took its edit with it.
    if (!self || self->m_generation != generation)
        co_return;
    self->setBusy(false);
    self->setProblem(said.value_or(QString()));
    // No text means success, so edited carries true. It goes out last, when busy and problem are
    // already settled.
    Q_EMIT self->edited(id, !said);
}

void DraftsArea::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void DraftsArea::setProblem(const QString &problem)
{
    if (problem == m_problem)
        return;
    m_problem = problem;
    Q_EMIT problemChanged();
}
