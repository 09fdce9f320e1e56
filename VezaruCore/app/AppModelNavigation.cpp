// Moving between places: the conversation in either layout, goal pages and
// the lookups the screens make by id.
#include "app/AppModel.h"

// With the home layout the prefill goes through openChief(); without it the prefill is set and the
// account page closed before the Talk tab is selected.
void AppModel::talk(const std::optional<QString> &prefill)
{
    if (m_homeAvailable) {
        openChief(prefill, false);
        return;
    }
    setChatPrefill(prefill);
    setShowAccount(false);
    setSelectedTab(AppTab::Talk);
}

void AppModel::openGoal(const QString &goalId, bool zoom)
{
    if (goalId.isEmpty())
        return;
    setSheet(std::nullopt);
    // Cleared when not zooming, so that a goal opened earlier does not stay behind as the source.
    setZoomSource(zoom ? std::optional<QString>(goalId) : std::nullopt);
    QList<GoalRoute> stack = m_route;
    stack.append(GoalRoute::goal(goalId));
    setRoute(stack);
}

void AppModel::openNewGoal()
{
    setSheet(HomeSheet::of(HomeSheet::Kind::NewGoal));
}

// Hands out a copy, so the caller holds no pointer into a payload that a refresh may replace. No
// store, no payload yet and an unknown id all give nullopt.
std::optional<CrewGoal> AppModel::crewGoal(const QString &goalId) const
{
    const CrewStore *store = crew();
    const CrewGoal *goal = store && store->value() ? store->value()->goal(goalId) : nullptr;
    return goal ? std::optional<CrewGoal>(*goal) : std::nullopt;
}

std::optional<Plan> AppModel::goalPlan(const QString &goalId) const
{
    const GoalsStore *store = goals();
    if (!store || !store->value())
        return std::nullopt;
    if (const Plan *plan = store->value()->plan(goalId))
        return *plan;
    return std::nullopt;
}

bool AppModel::facesOn() const
{
    const CrewStore *store = crew();
    // Faces count as on until a payload says otherwise.
    if (!store || !store->value())
        return true;
    return store->value()->viewer.facesOn;
}

bool AppModel::approvalsConfirmed() const
{
    const ApprovalsStore *store = approvals();
    // A store that was confirmed once still gives false while its state is stale.
    return store && store->confirmed() && store->state().kind != DataState::Kind::Stale;
}
