// The state, rights and loading of GroupAgentsModel. Helper operations are
// in GroupAgentsModelHelpers.cpp, task operations in GroupAgentsModelTasks.cpp.
#include "groups/GroupAgentsModel.h"

#include "groups/GroupAgentsCopy.h"

#include <algorithm>

// A name conflict and a failure both come back as plain text here, so a caller that wants to offer
// a forced second try has to look at kind instead.
std::optional<QString> GroupAgentsModel::AgentChange::sentence() const
{
    if (kind == done)
        return std::nullopt;
    return text;
}

GroupAgentsModel::GroupAgentsModel(std::shared_ptr<GroupAgentsAPI> api, QString groupId, GroupRole role, QString meId,
                                   QObject *parent)
    : QObject(parent), m_api(std::move(api)), m_groupId(std::move(groupId)), m_role(role), m_meId(std::move(meId))
{ }

// isOwner and canAssign have no signals of their own and are announced by roleChanged. The role is
// stored first, so a slot reading them gets the new answer.
void GroupAgentsModel::setRole(GroupRole role)
{
    if (m_role == role)
        return;
    m_role = role;
    Q_EMIT roleChanged();
}

void GroupAgentsModel::setMeId(const QString &meId)
{
    if (m_meId == meId)
        return;
    m_meId = meId;
    Q_EMIT meIdChanged();
}

// A reload that brings an equal list stays silent, so views are not rebuilt for nothing.
void GroupAgentsModel::setAgents(QList<GroupAgent> agents)
{
    if (m_agents == agents)
        return;
    m_agents = std::move(agents);
    Q_EMIT agentsChanged();
}

void GroupAgentsModel::setAgentsState(const GroupLoad &state)
{
    if (m_agentsState == state)
        return;
    m_agentsState = state;
    Q_EMIT agentsStateChanged();
}

void GroupAgentsModel::setUnavailable(bool unavailable)
{
    if (m_unavailable == unavailable)
        return;
    m_unavailable = unavailable;
    Q_EMIT unavailableChanged();
}

// A goal seen for the first time is stored even when its list is empty, so taskLists() can tell
// loaded and empty from never loaded; tasks() gives an empty list for both.
void GroupAgentsModel::setTaskList(const QString &goalId, QList<GroupTask> tasks)
{
    const auto found = m_taskLists.constFind(goalId);
    if (found != m_taskLists.cend() && *found == tasks)
        return;
    m_taskLists.insert(goalId, std::move(tasks));
    Q_EMIT taskListsChanged();
}

void GroupAgentsModel::setTaskLoad(const QString &goalId, const GroupLoad &state)
{
    const auto found = m_taskLoads.constFind(goalId);
    if (found != m_taskLoads.cend() && *found == state)
        return;
    m_taskLoads.insert(goalId, state);
    Q_EMIT taskLoadsChanged();
}

// Test and insert run without a co_await between them, so on the main thread two changes cannot
// both get the key. Whoever gets true must see that it is removed when the change ends, or later
// changes of that thing stay refused.
bool GroupAgentsModel::takeBusy(const QString &key)
{
    if (m_busy.contains(key))
        return false;
    m_busy.insert(key);
    return true;
}

// The result depends on the person's id as well as the lists, so it can change on meIdChanged as
// well as taskListsChanged.
QList<GroupTask> GroupAgentsModel::myTasks() const
{
    QList<GroupTask> mine;
    // QMap keeps its goal ids in ascending order.
    for (const QList<GroupTask> &tasks : m_taskLists) {
        for (const GroupTask &task : tasks) {
            if (isMine(task) && task.state.isRunning())
                mine.append(task);
        }
    }
    return mine;
}

int GroupAgentsModel::unreadableCount() const
{
    return int(std::count_if(m_agents.cbegin(), m_agents.cend(), [](const GroupAgent &a) { return a.unreadable; }));
}

bool GroupAgentsModel::isMine(const GroupTask &task) const
{
    if (task.unreadable)
        return false;
    // The id must not be empty, otherwise a person without an id would own every task without an
    // assignee, as two empty strings are equal.
    return task.mine || (!m_meId.isEmpty() && m_meId == task.assignee);
}

bool GroupAgentsModel::canAccept(const GroupTask &task) const
{
    return isMine(task) && task.state == GroupTaskState::open;
}

bool GroupAgentsModel::canDecline(const GroupTask &task) const
{
    return isMine(task) && task.state.isRunning();
}

// The owner may finish anyone's running task; a manager only their own.
bool GroupAgentsModel::canMarkDone(const GroupTask &task) const
{
    return (isMine(task) || isOwner()) && task.state.isRunning();
}

// Declined is allowed because a new person is the way on from there, as cannotFinish() tells the
// reader. A new date, below, needs a running task.
bool GroupAgentsModel::canReassign(const GroupTask &task) const
{
    return canAssign() && !task.unreadable && (task.state.isRunning() || task.state == GroupTaskState::declined);
}

bool GroupAgentsModel::canRedate(const GroupTask &task) const
{
    return canAssign() && !task.unreadable && task.state.isRunning();
}

// The work is in a static coroutine that holds a QPointer, not this, because the page may be
// closed and the model deleted while the call is on its way.
QCoro::Task<> GroupAgentsModel::loadAgents()
{
    return loadAgentsIn(Self(this));
}

QCoro::Task<> GroupAgentsModel::loadAgentsIn(Self self)
{
    if (!self)
        co_return;
    // Only a first load shows as loading; a later one keeps the present state until the answer is
    // in.
    if (self->m_agentsState.isIdle())
        self->setAgentsState(GroupLoad::makeLoading());
    // This copy keeps the service alive during the wait even if the model goes away.
    const Api api = self->m_api;
    const auto result = co_await api->agents(self->m_groupId);
    // The wait may have outlived the model, so the pointer is tested again before any member is
    // touched.
    if (!self)
        co_return;
    if (result) {
        // The list is set before the state, so a slot on agentsStateChanged that sees ready also
        // finds the new helpers.
        self->setAgents(*result);
        self->setUnavailable(false);
        self->setAgentsState(GroupLoad::makeReady());
        co_return;
    }
    const APIError &error = result.error();
    // Counts as an answer, not a failure: the state becomes ready with no helpers and the
    // unavailable flag set. Any other error leaves the last list in place and only changes the
    // state.
    if (error.kind() == APIError::Kind::Rejected && error.reason() == QLatin1String("http404")) {
        self->setUnavailable(true);
        self->setAgents({});
        self->setAgentsState(GroupLoad::makeReady());
        co_return;
    }
    self->setAgentsState(GroupLoad::makeFailed(GroupAgentsCopy::message(error)));
}

QCoro::Task<> GroupAgentsModel::loadTasks(const QString &goalId)
{
    return loadTasksIn(Self(this), goalId, false);
}

QCoro::Task<> GroupAgentsModel::refreshTasks(const QString &goalId)
{
    return loadTasksIn(Self(this), goalId, true);
}

// goalId is taken by value because a reference could dangle once the coroutine is suspended. A
// quiet run replaces the list on success but never touches the load state, so a failed refresh
// leaves no trace on the screen.
QCoro::Task<> GroupAgentsModel::loadTasksIn(Self self, QString goalId, bool quiet)
{
    if (!self)
        co_return;
    if (!quiet && self->taskLoad(goalId).isIdle())
        self->setTaskLoad(goalId, GroupLoad::makeLoading());
    const Api api = self->m_api;
    const auto result = co_await api->tasks(self->m_groupId, goalId);
    if (!self)
        co_return;
    if (result) {
        self->setTaskList(goalId, *result);
        if (!quiet)
            self->setTaskLoad(goalId, GroupLoad::makeReady());
    } else if (!quiet) {
        self->setTaskLoad(goalId, GroupLoad::makeFailed(GroupAgentsCopy::message(result.error())));
    }
}
