// Step edits: ticks and moves shown at once, saved in order through the
// session's goal edits, undoable from the toast, and the goal progress they move.
#include "app/goals/GoalsArea.h"

#include "base/Clock.h"
#include "base/ISODates.h"
#include "goals/GoalWriteSend.h"
#include "goals/Milestones.h"
#include "goals/PlanStepEdits.h"

namespace {

qint64 stepsDone(const QList<GoalTask> &steps)
{
    qint64 done = 0;
    for (const GoalTask &step : steps)
        done += step.status == u"done";
    return done;
}

// The arguments are taken by value so that they live in the coroutine's frame; a hook lambda that
// was itself a coroutine would lose its captures with the closure. A store already gone makes this
// finish at once.
QCoro::Task<> readAgain(QPointer<ResourceStoreBase> store, bool full)
{
    if (store)
        co_await store->refresh(true, full);
}

} // namespace

// Earlier edits go first, so the area holds at most one set. Returning early leaves `m_edits`
// null, which `setStepStatus` and `moveStep` take as a refusal.
void GoalsArea::wireEdits()
{
    dropEdits();
    if (!m_session || !m_session->api || !m_session->goals)
        return;
    QPointer<GoalsArea> self(this);
    QPointer<APIClient> client(m_session->api);
    GoalWriteSend::SessionHooks hooks;
    // Hooks of an earlier session see another client (or none) and neither
    // write nor speak; a deleted client never matches a new one at its address.
    hooks.sessionCurrent
        = [self, client] { return self && client && self->m_session && self->m_session->api == client; };
    // The store is looked up at each call, not captured at wiring, so after the session ends a
    // change finds no store and is skipped.
    hooks.applyToGoals = [self](const StepChange &change) {
        if (GoalsStore *store = self ? self->goals() : nullptr)
            store->mutate([&change](GoalsPayload &payload) { PlanStepEdits::apply(payload, change); });
    };
    hooks.refreshGoals = [self](bool full) -> QCoro::Task<void> {
        GoalsStore *store = self ? self->goals() : nullptr;
        return readAgain(store, full);
    };
    hooks.showNotice = [self](const StepNotice &notice) {
        if (self)
            self->showStepNotice(notice);
    };
    hooks.canAct = [self] { return self && self->m_session && !self->m_session->locked(); };
    m_edits = GoalWriteSend::makeSessionEdits(client, std::move(hooks), this);
    // A refresh landing before a save does not take the change off the screen.
    QPointer<GoalEdits> edits(m_edits);
    // The overlay holds the edits weakly: once they are deleted it leaves the payload just as it
    // was read.
    m_session->goals->setOverlay([edits](GoalsPayload &payload) {
        if (edits)
            payload = PlanStepEdits::withPending(std::move(payload), edits->pendingChanges());
    });
}

// Deletion waits for the event loop, so edits dropped from within one of their own hooks are not
// destroyed under the running call. Clearing the pointer makes the area let go of them right away.
void GoalsArea::dropEdits()
{
    if (m_edits)
        m_edits->deleteLater();
    m_edits.clear();
}

// Submits the change and shows the toast before waiting for the save, then counts the tick, reads
// the home again and last shows a moment. The area may be destroyed or signed out during each
// wait, so after one the code goes through `self` and checks it and the session anew.
QCoro::Task<bool> GoalsArea::setStepStatus(Plan plan, GoalTask step, QString status, bool announce,
                                           std::optional<QString> line)
{
    if (!m_session || m_session->locked() || !m_edits)
        co_return false;
    QPointer<GoalsArea> self(this);
    // A copy of the caller's plan with the new status. The counts and the later moment compare
    // this copy with `plan`, so stores changing during the waits cannot shift the before and
    // after.
    QList<GoalTask> after = plan.tasks;
    for (GoalTask &task : after) {
        if (task.id == step.id)
            task.status = status;
    }
    const qint64 before = stepsDone(Milestones::countedSteps(plan.tasks));
    const QList<GoalTask> counted = Milestones::countedSteps(after);
    const qint64 afterCount = stepsDone(counted);
    const GoalProgress progress = goalProgress(plan.id);
    // An open goal measured by steps counts one more than its steps: with 4 counted steps the
    // total is 5, so ticking the last of them gives 4 of 5, not a full count.
    const bool answerLeft = progress.measure == u"steps" && progress.state == u"open";
    const qint64 total = counted.size() + (answerLeft ? 1 : 0);
    const bool ticking = status == u"done";

    // Only a line beginning with "Done. " is replaced, by one made from the counts above. Other
    // lines stay as given, and with no line the toast falls back to the title, such as "Done: Book
    // venue".
    std::optional<QString> text = line;
    if (ticking && line.value_or(QString()).startsWith(QStringLiteral("Done. ")))
        text = Milestones::tickLine(afterCount, total, Milestones::crossedHalfway(before, afterCount, total));

    // The change carries the step's former status beside the new one. The reference is kept
    // locally because `m_edits` may be cleared while the save is awaited.
    const GoalEdits::EditRef edit = m_edits->submit(
        StepChange{plan.id, step.id, StepChange::Value::status(status), StepChange::Value::status(step.status)});
    if (m_ways.homeLayout() && ticking)
        m_ways.haptic(HapticWord::press);
    if (announce && ticking) {
        AppToastOptions options;
        options.undoLabel = QStringLiteral("Undo");
        options.undoName = QStringLiteral("Mark Done");
        options.tone = Toast::Tone::Success;
        // The toast can outlive the area, so the undo holds a weak pointer and the edit itself
        // rather than `this`.
        options.undo = [self, edit] { return runStepUndo(self, edit, true); };
        m_ways.toastWith(text.value_or(QStringLiteral("Done: ") + step.title), std::move(options));
    }

    const SaveResult result = co_await edit->result();
    if (!self)
        co_return false;
    // Only `NotSaved` counts as failure; an unconfirmed save goes on as if saved. The failed
    // haptic answers any status change, not just a tick.
    if (result.kind == SaveResult::Kind::NotSaved) {
        if (self->m_session && self->m_ways.homeLayout())
            self->m_ways.haptic(HapticWord::failed);
        co_return false;
    }
    // Signed out meanwhile: saved, with nobody left to tell.
    if (!self->m_session)
        co_return true;
    // The layout is asked again after each wait, since it may have changed meanwhile.
    if (self->m_ways.homeLayout() && ticking)
        self->m_ways.countDone();
    co_await self->m_ways.refreshHome();
    if (!self || !self->m_session)
        co_return true;
    if (self->m_ways.homeLayout() && ticking) {
        // The day is taken after the waits and in the person's zone, so a save that crosses
        // midnight is judged by the new day.
        const QString today = self->clock().dayString(self->m_time->now());
        const TickMoment tick = Milestones::tickMoment(plan.tasks, after, today, answerLeft ? 1 : 0);
        if (tick == TickMoment::halfway)
            self->m_ways.showMoment(GoalMoment(GoalMoment::Kind::halfway, plan.id));
        else if (tick == TickMoment::weekDone)
            self->m_ways.showMoment(GoalMoment(GoalMoment::Kind::weekDone, plan.id));
    }
    co_return true;
}

// Static with a weak pointer, so the undo itself runs even when the area is gone; only the haptic
// and the home read need a living area with a session.
QCoro::Task<> GoalsArea::runStepUndo(QPointer<GoalsArea> self, GoalEdits::EditRef edit, bool undoneHaptic)
{
    co_await edit->undo();
    if (!self || !self->m_session)
        co_return;
    // Ticks pass true and moves pass false, so undoing a move gives no haptic.
    if (undoneHaptic && self->m_ways.homeLayout())
        self->m_ways.haptic(HapticWord::undone);
    co_await self->m_ways.refreshHome();
}

// Works like `setStepStatus` but shows its toast every time and does not look at the save's
// result: the home is read again even when the move was not saved.
QCoro::Task<> GoalsArea::moveStep(Plan plan, GoalTask step, QString day, std::optional<QString> text)
{
    if (!m_session || m_session->locked() || !m_edits)
        co_return;
    QPointer<GoalsArea> self(this);
    const GoalEdits::EditRef edit
        = m_edits->submit(StepChange{plan.id, step.id, StepChange::Value::day(day), StepChange::Value::day(step.day)});
    AppToastOptions options;
    options.undoLabel = QStringLiteral("Undo");
    options.undoName = QStringLiteral("Move");
    options.tone = Toast::Tone::Info;
    options.undo = [self, edit] { return runStepUndo(self, edit, false); };
    m_ways.toastWith(text.value_or(QStringLiteral("Moved to ") + ISODates::shortDay(day)), std::move(options));
    co_await edit->result();
    if (self && self->m_session)
        co_await self->m_ways.refreshHome();
}

// The home goal's progress is the base when there is one, else the plan's own. A held plan then
// adjusts that base with its own step counts, so an edit applied to the plans shows here before
// the home is read again.
GoalProgress GoalsArea::goalProgress(const QString &goalId) const
{
    std::optional<GoalProgress> base;
    const HomeStore *crew = home();
    const HomeGoal *homeGoal = crew && crew->value() ? crew->value()->goal(goalId) : nullptr;
    const GoalsStore *plans = goals();
    const Plan *plan = plans && plans->value() ? plans->value()->plan(goalId) : nullptr;
    if (homeGoal)
        base = homeGoal->progress;
    else if (plan)
        base = plan->progress;
    // Without a plan there are no steps to count, so the base stands as it is, or 0 of 0 when the
    // goal is in neither store.
    if (!plan)
        return base.value_or(GoalProgress::fromCounts(0, 0));
    const qint64 done = stepsDone(plan->tasks);
    const qint64 counted = Milestones::countedSteps(plan->tasks).size();
    return base ? base->adjusted(done, counted) : GoalProgress::fromCounts(done, counted);
}

// An unconfirmed save gets the neutral tone because the change may have been stored; every other
// kind of notice is shown as a failure.
void GoalsArea::showStepNotice(const StepNotice &notice)
{
    AppToastOptions options;
    options.tone = notice.kind == StepNotice::Kind::NotConfirmed ? Toast::Tone::Info : Toast::Tone::Failure;
    m_ways.toastWith(notice.sentence(), std::move(options));
}
