/*
 * Copies what the view needs out of a goal into one Face and announces a change when that Face
 * differs.
 */
#include "app/home/ItemFaceState.h"

#include "goals/HomeGoal.h"

void ItemFaceState::show(const std::optional<HomeGoal> &goal)
{
    // Stays at its defaults without a goal, which is what makes hasGoal false.
    Face face;
    if (goal) {
        const GoalStatus::Case status = goal->status.kind;
        face = Face{
            goal->id,
            goal->title,
            goal->helper.name,
            HelperShapes::rawValue(goal->helper.shape),
            goal->helper.colour,
            goal->helper.initial,
            goal->progress.fraction,
            status == GoalStatus::Case::needs,
            status == GoalStatus::Case::paused,
            status == GoalStatus::Case::done,
            goal->progress.state == u"missed",
        };
    }
    // Showing the same goal again stops here, so bindings are not re-evaluated for nothing.
    if (face == m_face)
        return;
    m_face = face;
    Q_EMIT changed();
}
