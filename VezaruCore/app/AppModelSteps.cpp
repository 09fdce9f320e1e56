// Step edits: ticks and moves shown at once, saved in order through the
// session's goal edits, undoable from the toast, and the goal progress they move.
#include "app/AppModel.h"

#include "base/ISODates.h"
#include "goals/GoalWriteSend.h"
#include "goals/Milestones.h"
#include "goals/PlanStepEdits.h"

namespace {

qint64 doneCount(const QList<GoalTask> &steps)
{
    qint64 done = 0;
    for (const GoalTask &step : steps)
        done += step.status == u"done";
    return done;
}

// The pointer leads into the store's payload, so use it at once and do not keep it across a
// co_await or a change to the store.
const Plan *planIn(const GoalsStore *store, const QString &goalId)
{
    if (!store || !store->value())
        return nullptr;
    return store->value()->plan(goalId);
}

} // namespace

// The old edits go first, so without a client or stores the model is left with none, and
// setStepStatus() and moveStep() then return without doing anything.
void AppModel::wireGoalEdits()
{
    dropGoalEdits();
    if (!m_api || !m_stores)
        return;
    QPointer<AppModel> self(this);
    QPointer<APIClient> client(m_api.get());
    GoalWriteSend::SessionHooks hooks;
    // Hooks of an earlier session see another client (or none) and neither
    // write nor speak; a deleted client never matches a new one at its address.
    hooks.sessionCurrent = [self, client] { return sameClient(self, client); };
    hooks.applyToGoals = [self](const StepChange &change) {
        if (GoalsStore *store = self ? self->goals() : nullptr)
            store->mutate([&change](GoalsPayload &payload) { PlanStepEdits::apply(payload, change); });
    };
    // The lambda is not a coroutine itself. runRefresh() takes the store as a QPointer by value
    // and keeps it in its own frame, so the task does not depend on the lambda's captures. A null
    // store makes it a task that does nothing.
    hooks.refreshGoals = [self](bool full) -> QCoro::Task<void> {
        GoalsStore *store = self ? self->goals() : nullptr;
        return runRefresh(store, full);
    };
    hooks.showNotice = [self](const StepNotice &notice) {
        if (self)
            self->showStepNotice(notice);
    };
    // The lock is read at the moment of asking, not when the hooks are wired.
    hooks.canAct = [self] { return self && !self->m_locked; };
    m_goalEdits = GoalWriteSend::makeSessionEdits(client, std::move(hooks), this);
    // A refresh landing before a save does not take the change off the screen.
    QPointer<GoalEdits> edits(m_goalEdits);
    // The overlay holds a pointer to this set of edits, not to m_goalEdits, so once that set is
    // deleted it leaves the payload as it came.
    m_stores->goals->setOverlay([edits](GoalsPayload &payload) {
        if (edits)
            payload = PlanStepEdits::withPending(std::move(payload), edits->pendingChanges());
    });
}

void AppModel::dropGoalEdits()
{
    // Deletion waits for the event loop, so edits that are still on the call stack are not
    // destroyed under it. The member is cleared at once.
    if (m_goalEdits)
        m_goalEdits->deleteLater();
    m_goalEdits.clear();
}

QCoro::Task<> AppModel::runRefresh(QPointer<ResourceStoreBase> store, bool full)
{
    if (store)
        co_await store->refresh(true, full);
}

// The edit is submitted and the toast shown before the save is awaited. Returns false when locked,
// when the save ended as NotSaved or when the model went away before the answer. It returns true
// if the model goes away during the later home refresh, because the save was through by then.
QCoro::Task<bool> AppModel::setStepStatus(Plan plan, GoalTask step, QString status, bool announce,
                                          std::optional<QString> line)
{
    if (m_locked || !m_goalEdits)
        co_return false;
    QPointer<AppModel> self(this);
    QList<GoalTask> after = plan.tasks;
    for (GoalTask &task : after) {
        if (task.id == step.id)
            task.status = status;
    }
    const qint64 before = doneCount(Milestones::countedSteps(plan.tasks));
    const QList<GoalTask> counted = Milestones::countedSteps(after);
    const qint64 afterCount = doneCount(counted);
    const GoalProgress progress = goalProgress(plan.id);
    const bool answerLeft = progress.measure == u"steps" && progress.state == u"open";
    // A goal measured in steps whose state is still open counts one more unit: 5 counted steps
    // give a total of 6, so ticking all five reads as 5 of 6 and not as finished.
    const qint64 total = counted.size() + (answerLeft ? 1 : 0);
    const bool ticking = status == u"done";

    std::optional<QString> text = line;
    // A line starting with "Done. " is written anew from the counts after this tick. Another line
    // is kept as given, and a missing one becomes "Done: " and the step's title further down.
    if (ticking && line.value_or(QString()).startsWith(QStringLiteral("Done. ")))
        text = Milestones::tickLine(afterCount, total, Milestones::crossedHalfway(before, afterCount, total));

    // The change carries the new status and the one the step had, and the edit it returns is what
    // the toast's Undo needs, so it is submitted before the toast is built.
    const GoalEdits::EditRef edit = m_goalEdits->submit(
        StepChange{plan.id, step.id, StepChange::Value::status(status), StepChange::Value::status(step.status)});
    if (m_homeAvailable && ticking)
        playHaptic(HapticWord::press);
    if (announce && ticking) {
        ToastOptions options;
        options.undoLabel = QStringLiteral("Undo");
        options.undoName = QStringLiteral("Mark Done");
        options.tone = Toast::Tone::Success;
        options.undo = [self, edit] { return runStepUndo(self, edit, true); };
        showToast(text.value_or(QStringLiteral("Done: ") + step.title), std::move(options));
    }

    const SaveResult result = co_await edit->result();
    if (!self)
        co_return false;
    if (result.kind == SaveResult::Kind::NotSaved) {
        if (m_homeAvailable)
            playHaptic(HapticWord::failed);
        co_return false;
    }
    if (m_homeAvailable && ticking) {
        // Counted after the save, so a failed tick does not add to the visit.
        setDoneThisVisit(m_doneThisVisit + 1);
    }
    co_await refreshHome();
    if (!self)
        co_return true;
    if (m_homeAvailable && ticking) {
        const QString today = clock().dayString(m_clock->now());
        // Compares the plan as passed in with the copy ticked above, not with the store, which may
        // have changed during the two waits.
        const TickMoment tick = Milestones::tickMoment(plan.tasks, after, today, answerLeft ? 1 : 0);
        if (tick == TickMoment::halfway)
            setMoment(GoalMoment(GoalMoment::Kind::halfway, plan.id));
        else if (tick == TickMoment::weekDone)
            setMoment(GoalMoment(GoalMoment::Kind::weekDone, plan.id));
    }
    co_return true;
}

QCoro::Task<> AppModel::runStepUndo(QPointer<AppModel> self, GoalEdits::EditRef edit, bool undoneHaptic)
{
    co_await edit->undo();
    if (!self)
        co_return;
    if (undoneHaptic && self->m_homeAvailable)
        self->playHaptic(HapticWord::undone);
    co_await self->refreshHome();
}

// The toast does not wait for the save, and the home page is refreshed whichever way the save
// ended.
QCoro::Task<> AppModel::moveStep(Plan plan, GoalTask step, QString day, std::optional<QString> text)
{
    if (m_locked || !m_goalEdits)
        co_return;
    QPointer<AppModel> self(this);
    const GoalEdits::EditRef edit = m_goalEdits->submit(
        StepChange{plan.id, step.id, StepChange::Value::day(day), StepChange::Value::day(step.day)});
    ToastOptions options;
    options.undoLabel = QStringLiteral("Undo");
    options.undoName = QStringLiteral("Move");
    options.tone = Toast::Tone::Info;
    options.undo = [self, edit] { return runStepUndo(self, edit, false); };
    showToast(text.value_or(QStringLiteral("Moved to ") + ISODates::shortDay(day)), std::move(options));
    co_await edit->result();
    if (self)
        co_await refreshHome();
}

// The home goal's progress is the base when there is one, otherwise the plan's. A plan on hand
// then brings the base up to its present counts, so a tick shows before the home payload is
// refreshed. Without either the result is 0 of 0.
GoalProgress AppModel::goalProgress(const QString &goalId) const
{
    std::optional<GoalProgress> base;
    const CrewStore *home = crew();
    const CrewGoal *homeGoal = home && home->value() ? home->value()->goal(goalId) : nullptr;
    const Plan *plan = planIn(goals(), goalId);
    if (homeGoal)
        base = homeGoal->progress;
    else if (plan)
        base = plan->progress;
    if (!plan)
        return base.value_or(GoalProgress::fromCounts(0, 0));
    const qint64 done = doneCount(plan->tasks);
    const qint64 counted = Milestones::countedSteps(plan->tasks).size();
    return base ? base->adjusted(done, counted) : GoalProgress::fromCounts(done, counted);
}

void AppModel::showStepNotice(const StepNotice &notice)
{
    ToastOptions options;
    // Not confirmed means the result is unknown, so it is not shown in the failure tone.
    options.tone = notice.kind == StepNotice::Kind::NotConfirmed ? Toast::Tone::Info : Toast::Tone::Failure;
    showToast(notice.sentence(), std::move(options));
}

QCoro::Task<> AppModel::refreshHome()
{
    if (!m_homeAvailable || !crew())
        co_return;
    QPointer<AppModel> self(this);
    co_await crew()->refresh(true, false);
    // Runs after the refresh, so that it judges by what the refresh left in the store.
    if (self)
        checkHomeAvailability();
}

void AppModel::setJustKept(const std::optional<QString> &goalId)
{
    assign(m_justKept, goalId, &AppModel::justKeptChanged);
}

void AppModel::setQuestionScrollGoal(const std::optional<QString> &goalId)
{
    assign(m_questionScrollGoal, goalId, &AppModel::questionScrollGoalChanged);
}

void AppModel::setMoment(const std::optional<GoalMoment> &moment)
{
    assign(m_moment, moment, &AppModel::momentChanged);
}
