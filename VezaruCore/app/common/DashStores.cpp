/*
 * Builds the stores from one session and takes them through launch together. Each options function
 * starts from base, which carries over the client, the clock and, if asked, the cache, and then
 * adds the tests for its payload. At launch the snapshots are either loaded in one go or read,
 * parsed and decoded in that order, each step over the same list from shownAtLaunch. The session
 * is kept so that goal conversations made later use its client and cache.
 */
#include "app/common/DashStores.h"

#include "goals/GoalThreadResource.h"

#include <algorithm>

namespace {
template <typename Options> Options base(const DashStores::Session &session, bool cached = true)
{
    Options options;
    if (cached)
        options.cache = session.cache;
    options.client = session.client;
    options.clock = session.clock;
    return options;
}
} // namespace

ApprovalsStore::Options DashStores::approvalsOptions(const Session &session)
{
    auto options = base<ApprovalsStore::Options>(session);
    options.isAbsent = [](const ApprovalsPayload &p) { return p.absent; };
    options.isEmpty = [](const ApprovalsPayload &p) { return p.items.isEmpty(); }; // failed ones count
    return options;
}

GoalsStore::Options DashStores::goalsOptions(const Session &session)
{
    auto options = base<GoalsStore::Options>(session);
    options.isAbsent = [](const GoalsPayload &p) { return p.absent; };
    // Empty means no live plan: three plans of which none is live count as empty, and so does an
    // empty list, since none_of is true there.
    options.isEmpty = [](const GoalsPayload &p) {
        return std::none_of(p.goals.begin(), p.goals.end(), [](const Plan &plan) { return plan.isLive(); });
    };
    return options;
}

EventsStore::Options DashStores::eventsOptions(const Session &session)
{
    auto options = base<EventsStore::Options>(session);
    options.isAbsent = [](const EventsPayload &p) { return p.absent; };
    options.isEmpty = [](const EventsPayload &p) { return p.events.isEmpty(); };
    return options;
}

// The payload's absent mark does not drive a conversation's store.
ThreadStore::Options DashStores::threadOptions(const Session &session)
{
    // base is told to leave the cache unset; makeGoalThread starts from these options and puts it
    // back.
    auto options = base<ThreadStore::Options>(session, false);
    options.isEmpty = [](const ThreadPayload &p) { return p.items.isEmpty(); };
    return options;
}

DevicesStore::Options DashStores::devicesOptions(const Session &session)
{
    auto options = base<DevicesStore::Options>(session);
    options.isEmpty = [](const DevicesPayload &p) { return p.devices.isEmpty(); };
    return options;
}

RoleStore::Options DashStores::roleOptions(const Session &session)
{
    auto options = base<RoleStore::Options>(session);
    options.isEmpty = [](const RolePayload &p) { return !p.isSet(); };
    return options;
}

HomeStore::Options DashStores::crewOptions(const Session &session)
{
    auto options = base<HomeStore::Options>(session);
    // One goal or one chief item is enough to make the page not empty.
    options.isEmpty = [](const HomePayload &p) { return p.goals.isEmpty() && p.chief.items.isEmpty(); };
    return options;
}

// The options come from the parameter, not from m_session, which is declared last and so is set
// only after the stores are made.
DashStores::DashStores(const Session &session)
    : approvals(std::make_unique<ApprovalsStore>(QStringLiteral("approvals"), session.api, approvalsOptions(session))),
      goals(std::make_unique<GoalsStore>(QStringLiteral("goals"), session.api, goalsOptions(session))),
      events(std::make_unique<EventsStore>(QStringLiteral("events"), session.api, eventsOptions(session))),
      thread(std::make_unique<ThreadStore>(QStringLiteral("thread"), session.api, threadOptions(session))),
      devices(std::make_unique<DevicesStore>(QStringLiteral("devices"), session.api, devicesOptions(session))),
      role(std::make_unique<RoleStore>(QStringLiteral("role"), session.api, roleOptions(session))),
      crew(std::make_unique<HomeStore>(QStringLiteral("crew"), session.api, crewOptions(session))), m_session(session)
{ }

QList<ResourceStoreBase *> DashStores::shownAtLaunch() const
{
    // Devices and role are written to the cache but wait for their first read;
    // the conversation store is made without a cache and keeps no snapshot.
    return {approvals.get(), goals.get(), events.get(), crew.get()};
}

void DashStores::loadSnapshots()
{
    for (ResourceStoreBase *store : shownAtLaunch())
        store->loadSnapshot();
}

void DashStores::readSnapshots()
{
    for (ResourceStoreBase *store : shownAtLaunch())
        store->readSnapshot();
}

QList<QPointer<ResourceStoreBase>> DashStores::parseSnapshots()
{
    // Guarded pointers, so a caller that keeps the list while the workers run sees null for a
    // store destroyed meanwhile.
    QList<QPointer<ResourceStoreBase>> stores;
    for (ResourceStoreBase *store : shownAtLaunch()) {
        store->parseSnapshotOnWorker();
        stores.append(store);
    }
    return stores;
}

void DashStores::decodeSnapshots()
{
    for (ResourceStoreBase *store : shownAtLaunch())
        store->decodeSnapshot();
}

QList<ResourceStoreBase *> DashStores::all() const
{
    return {approvals.get(), goals.get(), events.get(), thread.get(), devices.get(), role.get(), crew.get()};
}

void DashStores::setApi(APIClient *api)
{
    // Changing the kept session reaches the goal conversations made later; those already handed
    // out are not in all() and are not reached from here.
    m_session.api = api;
    for (ResourceStoreBase *store : all())
        store->setApi(api);
}

std::unique_ptr<ThreadStore> DashStores::makeGoalThread(const QString &goalId) const
{
    return makeGoalThread(m_session, goalId);
}

std::unique_ptr<ThreadStore> DashStores::makeGoalThread(const Session &session, const QString &goalId)
{
    auto options = threadOptions(session);
    options.cache = session.cache;
    // The key is derived from the goal id, and both cache and key must be in place before the
    // store is made and loads its snapshot.
    options.cacheKey = GoalThreadResource::cacheKey(goalId);
    auto store = std::make_unique<ThreadStore>(GoalThreadResource::path(goalId), session.api, options);
    store->loadSnapshot();
    return store;
}

std::optional<HomeGoal> DashStores::goalIn(const HomeStore *home, const QString &goalId)
{
    // The pointer is null when there is no such goal; otherwise the goal is copied, so the caller
    // holds nothing inside the payload.
    const HomeGoal *goal = home && home->value() ? home->value()->goal(goalId) : nullptr;
    return goal ? std::optional<HomeGoal>(*goal) : std::nullopt;
}

std::optional<Plan> DashStores::planIn(const GoalsStore *goals, const QString &goalId)
{
    const Plan *plan = goals && goals->value() ? goals->value()->plan(goalId) : nullptr;
    return plan ? std::optional<Plan>(*plan) : std::nullopt;
}
