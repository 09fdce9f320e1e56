/*
 * Writes step changes into a goals payload, so edits still in flight show over what it holds.
 */
#include "goals/PlanStepEdits.h"

namespace PlanStepEdits {

bool apply(GoalsPayload &payload, const StepChange &change)
{
    for (Plan &plan : payload.goals) {
        if (plan.id != change.goalId)
            continue;
        for (GoalTask &task : plan.tasks) {
            if (task.id != change.taskId)
                continue;
            if (change.to.kind == StepChange::Value::Kind::Day)
                task.day = change.to.text;
            else
                task.status = change.to.text;
            return true;
        }
        // The search ends at the first goal with this id, even when the step is not in it.
        return false;
    }
    return false;
}

// Works on its own copy. Of two day changes to one step the later wins, and a change whose step is
// absent is skipped.
GoalsPayload withPending(GoalsPayload payload, const QList<StepChange> &pending)
{
    for (const StepChange &change : pending)
        apply(payload, change);
    return payload;
}

} // namespace PlanStepEdits
