#pragma once
#include "goals/GoalsPayload.h"
#include "goals/StepChange.h"

// Step changes shown in the goals payload: what the application model's apply
// does, and how its goals store keeps changes in flight on every refresh.
namespace PlanStepEdits {

// Sets the step's status or day to the change's `to`; false (nothing changed)
// when the goal or the step is not in the payload.
bool apply(GoalsPayload &payload, const StepChange &change);
// The payload with every pending change applied, in order.
GoalsPayload withPending(GoalsPayload payload, const QList<StepChange> &pending);

} // namespace PlanStepEdits
