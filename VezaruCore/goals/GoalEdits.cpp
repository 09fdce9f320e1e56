/*
 * Shows a step change at once, saves it in order and corrects the screen when the save fails.
 * submit() and undo() both enter through start(), which queues the write; follow() waits for it,
 * land() settles the slot and may schedule a reconcile. Slots remember what the service is taken
 * to hold while saves are open. m_handling and m_reconciling together decide when the object
 * counts as settled.
 */
#include "goals/GoalEdits.h"
#include "base/Spawn.h"

namespace {
// Used when no save function was given, so land() handles the change like any other refusal.
QCoro::Task<SaveResult> refuse()
{
    co_return SaveResult::notSaved(NotSavedReason::Refused);
}
} // namespace

GoalEdits::GoalEdits(Apply apply, Save save, Reconcile reconcile, Tell tell, QObject *parent)
    : QObject(parent), m_apply(std::move(apply)), m_save(std::move(save)), m_reconcile(std::move(reconcile)),
      m_tell(std::move(tell)), m_canAct([] { return true; })
{ }

GoalEdits::~GoalEdits()
{
    // Anyone still waiting for this object to settle is let go: nothing it
    // started will be handled any more.
    auto waiters = std::exchange(m_settledWaiters, {});
    for (OneShot<bool> &waiter : waiters)
        waiter.set(false);
}

GoalEdits::EditRef GoalEdits::submit(const StepChange &change)
{
    EditRef edit(new Edit(change, this));
    edit->m_outcome = start(change, false, change.from, edit);
    return edit;
}

QList<StepChange> GoalEdits::pendingChanges() const
{
    QList<StepChange> out;
    for (const Slot &slot : m_slots)
        if (slot.pending)
            out.append(*slot.pending);
    return out;
}

OneShot<SaveResult> GoalEdits::start(const StepChange &change, bool undoing, std::optional<StepChange::Value> known,
                                     EditRef edit)
{
    // Example: A to B and then B to C are submitted quickly, so known stays A. If the first is
    // saved, known becomes B and a refused second goes back to B; if both are refused, the step
    // goes back to A.
    Slot &slot = m_slots[change.slotKey()];
    // While saves of the slot are open, the value they started from stands.
    if (slot.open == 0)
        slot.known = std::move(known);
    const qint64 serial = ++m_serial;
    slot.newest = serial;
    slot.pending = change;
    ++slot.open;

    if (m_apply)
        m_apply(change);
    // Counts saves until follow() has handled them, which is later than their landing, so
    // settled() cannot return in between.
    ++m_handling;

    // Copied into the queued call, which therefore does not reach through this object.
    Save save = m_save;
    Writes::Write write = m_writes.enqueue(change.stepKey(), [save, change] { return save ? save(change) : refuse(); });
    OneShot<SaveResult> out;
    follow(QPointer<GoalEdits>(this), change, serial, undoing, write, std::move(edit), out);
    noteState();
    return out;
}

// Static with a guarded pointer, because the wait can outlast the object.
QCoro::Task<void> GoalEdits::follow(QPointer<GoalEdits> self, StepChange change, qint64 serial, bool undoing,
                                    Writes::Write write, EditRef edit, OneShot<SaveResult> out)
{
    const SaveResult result = co_await write.result;
    if (edit)
        edit->m_final = result;
    // Once the edits object is gone (sign-out), a late landing changes nothing
    // on screen and tells nobody: the goals shown may be the next person's.
    if (self) {
        // land() runs before the count drops, so a reconcile it schedules is already seen when
        // waiters are checked.
        self->land(change, serial, result, undoing, self->m_writes.landing(write));
        --self->m_handling;
        self->wakeSettledWhenDue();
        if (self)
            self->noteState();
    }
    // Set last, and even when the object is gone, so result() and undo() resume after the handling
    // and are not left waiting.
    out.set(result);
}

void GoalEdits::land(const StepChange &change, qint64 serial, SaveResult result, bool undoing, qint64 landing)
{
    const QString key = change.slotKey();
    const auto it = m_slots.find(key);
    if (it == m_slots.end())
        return;
    // A copy, because the entry may be erased below while its values are still needed for the
    // notice.
    Slot slot = it.value();
    switch (result.kind) {
    case SaveResult::Kind::Unknown:
        slot.known.reset();
        m_needsFull = true;
        break;
    case SaveResult::Kind::Saved:
        slot.known = change.to;
        break;
    case SaveResult::Kind::NotSaved:
        // The known value stays as it was; the next reconcile is asked to fetch in full.
        m_needsFull = true;
        break;
    }
    --slot.open;
    if (slot.newest == serial)
        slot.pending.reset();
    if (slot.open <= 0)
        m_slots.erase(it);
    else
        it.value() = slot;

    // A later edit of the slot speaks for it; a superseded save stays quiet.
    if (slot.newest != serial)
        return;

    switch (result.kind) {
    case SaveResult::Kind::Unknown:
        if (m_tell)
            m_tell(StepNotice::notConfirmed());
        break;
    case SaveResult::Kind::Saved:
        break;
    case SaveResult::Kind::NotSaved:
        if (!slot.known) {
            if (m_tell)
                m_tell(StepNotice::notConfirmed());
        } else if (*slot.known == change.to) {
            // Example: A to B and back to A, both refused. Known is A, which the screen already
            // shows, so nothing is put back.
            if (m_tell)
                m_tell(StepNotice::nothingChanged());
        } else {
            // Put the step back to what the service holds.
            if (m_apply)
                m_apply(StepChange{change.goalId, change.taskId, *slot.known, change.to});
            if (m_tell)
                m_tell(undoing ? StepNotice::undoNotSaved(*slot.known) : StepNotice::notSaved(result.reason));
        }
        break;
    }
    scheduleReconcile(landing);
}

// Keeps at most one reconcile waiting behind a running one. With m_covered at 5, landing 5 needs
// no new fetch unless a full one is due, while landing 6 does.
void GoalEdits::scheduleReconcile(qint64 landing)
{
    // A queued reconcile has not fetched yet and will cover this landing.
    if (m_reconcileWaiting)
        return;
    // A reconcile that began after this landing covers it.
    if (landing <= m_covered && !m_needsFull)
        return;
    m_reconcileWaiting = true;
    const qint64 generation = ++m_reconcileGeneration;
    // The new run waits for the previous one, so two fetches do not overlap.
    std::optional<OneShot<bool>> prev = m_reconciling;
    OneShot<bool> done;
    m_reconciling = done;
    spawn(runReconcile(QPointer<GoalEdits>(this), generation, std::move(prev), done));
}

QCoro::Task<void> GoalEdits::runReconcile(QPointer<GoalEdits> self, qint64 generation,
                                          std::optional<OneShot<bool>> prev, OneShot<bool> done)
{
    if (prev)
        co_await *prev;
    if (self) {
        // No reconcile fetches while saves are in flight.
        QCoro::Task<void> idle = self->m_writes.idle();
        co_await idle;
    }
    if (!self) {
        // Signalled even without an owner, since a later run may be waiting on it.
        done.set(true);
        co_return;
    }
    // These three are updated before the fetch starts: a save landing during it can then queue
    // another run, and a failure during it can ask for a full fetch again.
    self->m_reconcileWaiting = false;
    self->m_covered = self->m_writes.landed();
    const bool full = std::exchange(self->m_needsFull, false);
    // The local copy keeps the function alive while its task is awaited, even if the owner goes
    // away.
    if (Reconcile reconcile = self->m_reconcile)
        co_await reconcile(full);
    done.set(true);
    if (!self)
        co_return;
    // If run 2 was queued while run 1 was fetching, m_reconciling belongs to run 2 and must stay
    // set when run 1 ends.
    if (self->m_reconcileGeneration == generation)
        self->m_reconciling.reset();
    self->wakeSettledWhenDue();
    if (self)
        self->noteState();
}

void GoalEdits::wakeSettledWhenDue()
{
    if (m_handling > 0 || m_reconciling)
        return;
    // The list is taken out first, so a resumed waiter can call settled() again without disturbing
    // this loop.
    auto waiters = std::exchange(m_settledWaiters, {});
    for (OneShot<bool> &waiter : waiters)
        waiter.set(true);
}

QCoro::Task<void> GoalEdits::settled()
{
    if (m_handling < 1 && !m_reconciling)
        co_return;
    // The value is ignored: the caller also resumes when the object is destroyed, which wakes it
    // with false.
    OneShot<bool> woken;
    m_settledWaiters.push_back(woken);
    co_await woken;
}

void GoalEdits::noteState()
{
    const bool idle = isIdle();
    const bool settled = isSettled();
    const int pending = pendingCount();
    const bool idleMoved = idle != m_shownIdle;
    const bool settledMoved = settled != m_shownSettled;
    const bool pendingMoved = pending != m_shownPending;
    // All three are stored before any signal goes out, so a handler that leads back here compares
    // against current values.
    m_shownIdle = idle;
    m_shownSettled = settled;
    m_shownPending = pending;
    if (idleMoved)
        Q_EMIT idleChanged();
    if (settledMoved)
        Q_EMIT settledChanged();
    if (pendingMoved)
        Q_EMIT pendingChanged();
}

QCoro::Task<SaveResult> GoalEdits::Edit::result()
{
    // Keeps the edit alive across the wait, even if the caller drops its reference.
    const EditRef self = shared_from_this();
    if (!m_outcome)
        co_return SaveResult::notSaved(NotSavedReason::Refused);
    const OneShot<SaveResult> outcome = *m_outcome;
    co_return co_await outcome;
}

QCoro::Task<void> GoalEdits::Edit::undo()
{
    const EditRef self = shared_from_this();
    const QPointer<GoalEdits> owner = m_owner;
    if (!owner || m_undoing)
        co_return;
    // Checked before m_undoing is set, so an undo turned down here can be tried again later.
    if (!owner->m_canAct())
        co_return;
    // An edit whose own save was refused has already been put back.
    if (m_final && m_final->kind == SaveResult::Kind::NotSaved)
        co_return;
    // Not reset afterwards, which limits an edit to one undo.
    m_undoing = true;
    std::optional<StepChange::Value> known;
    // After A to B the service should hold B, so a refused undo returns the screen to B. An
    // unconfirmed save leaves this empty, and a refused undo then only reports that. start()
    // ignores the value while saves of the slot are open.
    if (!(m_final && m_final->kind == SaveResult::Kind::Unknown))
        known = m_change.to;
    const OneShot<SaveResult> saved = owner->start(m_change.reversed(), true, std::move(known), nullptr);
    co_await saved;
}
