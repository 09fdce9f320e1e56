#pragma once
#include "conversation/ThreadPayload.h"
#include "decisions/ApprovalsPayload.h"
#include "devices/DevicesPayload.h"
#include "devices/RolePayload.h"
#include "goals/GoalsPayload.h"
#include "home/HomePayload.h"
#include "home/EventsPayload.h"
#include "store/ResourceStore.h"

#include <memory>

using ApprovalsStore = ResourceStore<ApprovalsPayload>;
using GoalsStore = ResourceStore<GoalsPayload>;
using EventsStore = ResourceStore<EventsPayload>;
using ThreadStore = ResourceStore<ThreadPayload>;
using DevicesStore = ResourceStore<DevicesPayload>;
using RoleStore = ResourceStore<RolePayload>;
using HomeStore = ResourceStore<HomePayload>;

// One store per dash resource of a signed-in session, each with its absence
// and emptiness tests, all reading through the session's client and keeping
// snapshots under its client identifier (except the main thread, which is
// read fresh at every launch).
class DashStores
{
public:
    struct Session
    {
        APIClient *api = nullptr;
        std::optional<SnapshotCache> cache;
        QString client;
        Clock *clock = nullptr;
    };

    explicit DashStores(const Session &session);

    // The stores whose snapshot is shown at launch get it.
    void loadSnapshots();
    // The same in steps: the files are read first, so that the first reads
    // can carry their entity tags; once those reads are queued they are parsed
    // on workers (the stores parsing are returned) and then decoded.
    void readSnapshots();
    QList<QPointer<ResourceStoreBase>> parseSnapshots();
    void decodeSnapshots();
    // Every store, for refreshing them all.
    QList<ResourceStoreBase *> all() const;
    // Points every store, and the goal conversations made from now on, at another client.
    void setApi(APIClient *api);

    // The store of one goal's conversation, seeded from its snapshot.
    std::unique_ptr<ThreadStore> makeGoalThread(const QString &goalId) const;
    static std::unique_ptr<ThreadStore> makeGoalThread(const Session &session, const QString &goalId);

    static ApprovalsStore::Options approvalsOptions(const Session &session);
    static GoalsStore::Options goalsOptions(const Session &session);
    static EventsStore::Options eventsOptions(const Session &session);
    static ThreadStore::Options threadOptions(const Session &session);
    static DevicesStore::Options devicesOptions(const Session &session);
    static RoleStore::Options roleOptions(const Session &session);
    static HomeStore::Options crewOptions(const Session &session);

    // A copy of the home payload's goal, or of a goal's plan; none when the store
    // is absent, not read yet or without it.
    static std::optional<HomeGoal> goalIn(const HomeStore *home, const QString &goalId);
    static std::optional<Plan> planIn(const GoalsStore *goals, const QString &goalId);

    const std::unique_ptr<ApprovalsStore> approvals;
    const std::unique_ptr<GoalsStore> goals;
    const std::unique_ptr<EventsStore> events;
    const std::unique_ptr<ThreadStore> thread;
    const std::unique_ptr<DevicesStore> devices;
    const std::unique_ptr<RoleStore> role;
    const std::unique_ptr<HomeStore> crew; // the home page

private:
    QList<ResourceStoreBase *> shownAtLaunch() const;

    Session m_session;
};
