// Moving between places: the conversation in either layout, goal pages and
// the lookups the screens make by id.
#include "app/root/AppModel.h"
#include "app/conversation/ConversationArea.h"
#include "goals/Plan.h"

// Moving around here means setting the model's tab, account flag, route and sheet, and
// windowSection reads those fields back as one section. Both talk and chooseSection depend on
// m_homeAvailable, so the same request can land in a different place in each layout. The goal,
// plan and approval lookups only read the stores.
void AppModel::talk(const std::optional<QString> &prefill)
{
    if (m_homeAvailable) {
        openChief(prefill, false);
        return;
    }
    m_conversation->setPrefill(prefill);
    setShowAccount(false);
    setSelectedTab(AppTab::Talk);
}

void AppModel::openGoal(const QString &goalId, bool zoom)
{
    if (goalId.isEmpty())
        return;
    setSheet(std::nullopt);
    setZoomSource(zoom ? std::optional<QString>(goalId) : std::nullopt);
    // A copy of the route grows by one entry and replaces the whole, so [A] becomes [A, B].
    // Opening the same goal twice stacks it twice.
    QList<Route> stack = m_route;
    stack.append(Route::goal(goalId));
    setRoute(stack);
}

void AppModel::openNewGoal()
{
    setSheet(HomeSheet::of(HomeSheet::Kind::NewGoal));
}

std::optional<HomeGoal> AppModel::crewGoal(const QString &goalId) const
{
    return DashStores::goalIn(crew(), goalId);
}

std::optional<Plan> AppModel::goalPlan(const QString &goalId) const
{
    return DashStores::planIn(goals(), goalId);
}

bool AppModel::approvalsConfirmed() const
{
    const ApprovalsStore *store = approvals();
    return store && store->confirmed() && store->state().kind != DataState::Kind::Stale;
}

WindowSection AppModel::windowSection() const
{
    return WindowSections::current({m_showAccount, m_homeAvailable, m_selectedTab, m_route});
}

void AppModel::chooseSection(WindowSection section)
{
    setLegacyGroupOpen(std::nullopt);
    const WindowSections::Choice choice = WindowSections::choose(section, m_homeAvailable);
    setShowAccount(choice.showAccount);
    // A choice without a route or tab leaves the present one standing.
    if (choice.route)
        setRoute(*choice.route);
    if (choice.tab)
        setSelectedTab(*choice.tab);
}
