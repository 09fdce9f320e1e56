// The owner's helper operations of GroupAgentsModel.
#include "groups/GroupAgentsModel.h"

#include "groups/GroupAgentsCopy.h"

namespace {
// A name clash arrives in two shapes: the Conflict kind, or a Rejected answer whose reason is
// "name-conflict". A Rejected answer with another reason is an ordinary failure.
bool isClash(const APIError &error)
{
    return error.kind() == APIError::Kind::Conflict
        || (error.kind() == APIError::Kind::Rejected && error.reason() == QLatin1String("name-conflict"));
}

// The service's own wording wins; the fixed sentence stands in when that wording is empty.
QString clashText(const APIError &error)
{
    return error.serviceMessage().isEmpty() ? GroupAgentsCopy::initialTaken : error.serviceMessage();
}

// Gives the first position with this id, or -1. Positions found before a co_await may be stale
// after it, so the operations below search again once the service has answered.
qsizetype indexOf(const QList<GroupAgent> &agents, const QString &id)
{
    for (qsizetype i = 0; i < agents.size(); ++i) {
        if (agents.at(i).id == id)
            return i;
    }
    return -1;
}
} // namespace

// This overload returns the full AgentChange, so the caller can tell a name conflict from other
// failures, and it may pass force.
QCoro::Task<GroupAgentsModel::AgentChange> GroupAgentsModel::add(std::optional<QString> name, AgentAutonomy autonomy,
                                                                 AgentScope scope, GroupAgentKind kind, bool force)
{
    return addIn(Self(this), std::move(name), autonomy, std::move(scope), kind, force);
}

// The same addition with force off and the outcome reduced to a sentence. `this` is used just to
// build Self before the wait and is not touched after it, since the model may be gone by then.
QCoro::Task<std::optional<QString>> GroupAgentsModel::add(std::optional<QString> name, AgentAutonomy autonomy,
                                                          AgentScope scope, GroupAgentKind kind)
{
    const AgentChange change = co_await addIn(Self(this), std::move(name), autonomy, std::move(scope), kind, false);
    co_return change.sentence();
}

// Works through self instead of `this`, and takes its arguments by value so that they live in the
// coroutine frame across the wait.
QCoro::Task<GroupAgentsModel::AgentChange> GroupAgentsModel::addIn(Self self, std::optional<QString> name,
                                                                   AgentAutonomy autonomy, AgentScope scope,
                                                                   GroupAgentKind kind, bool force)
{
    // The checks that can refuse come before takeBusy, so an early return leaves no busy key
    // behind. A missing name skips the name rule.
    if (!self || !self->isOwner())
        co_return AgentChange::makeFailed(GroupAgentsCopy::ownerOnlyHelper);
    if (name && !GroupAgentsCopy::isValidName(*name))
        co_return AgentChange::makeFailed(GroupAgentsCopy::nameRule);
    // One key serves additions of helpers as a whole, so a second add during the wait is answered
    // with stillSaving.
    if (!self->takeBusy(newAgentKey))
        co_return AgentChange::makeFailed(GroupAgentsCopy::stillSaving);

    // The copy stays in the coroutine frame, so the request does not depend on the model, which
    // may be destroyed during the wait.
    const Api api = self->m_api;
    const auto result = co_await api->createAgent(self->m_groupId, name, autonomy, scope, kind, force);
    // With the model gone there is no list or busy key to update, but the caller still learns how
    // the request ended.
    if (!self)
        co_return result ? AgentChange::makeDone() : AgentChange::makeFailed(GroupAgentsCopy::message(result.error()));
    self->m_busy.remove(newAgentKey);

    if (result) {
        // Two layers: the outer result says whether the call succeeded, the inner optional whether
        // the new helper could be read from the answer.
        if (result->has_value()) {
            const GroupAgent &added = **result;
            QList<GroupAgent> agents = self->m_agents;
            // A reload during the wait may already have listed the new helper. With [a, b] and an
            // answer of b, dropping b before appending gives [a, b], not [a, b, b].
            agents.removeIf([&](const GroupAgent &agent) { return agent.id == added.id; });
            agents.append(added);
            self->setAgents(std::move(agents));
        } else {
            // Added, but the answer could not be read: the list shows it.
            co_await loadAgentsIn(self);
        }
        co_return AgentChange::makeDone();
    }
    const APIError &error = result.error();
    if (error.kind() == APIError::Kind::Rejected && error.reason() == QLatin1String("http404")) {
        // Nothing was added: helpers are not offered in this group.
        self->setUnavailable(true);
        // Rows loaded earlier go too, so that no helpers are listed for a group marked as not
        // offering them.
        self->setAgents({});
        co_return AgentChange::makeFailed(GroupAgentsCopy::unavailable);
    }
    // A conflict is reported as such just when the caller chose a name; without one there is no
    // name to change, and the error becomes a plain failure.
    if (name && isClash(error))
        co_return AgentChange::makeNameConflict(clashText(error));
    co_return AgentChange::makeFailed(GroupAgentsCopy::message(error));
}

// rerollIn takes the helper by value, so the caller's reference need not outlive this call.
QCoro::Task<std::optional<QString>> GroupAgentsModel::reroll(const GroupAgent &agent)
{
    return rerollIn(Self(this), agent);
}

// Nothing changes on screen before the answer, because the replacement helper is known from the
// answer alone. An empty optional means success, a text is the sentence to show.
QCoro::Task<std::optional<QString>> GroupAgentsModel::rerollIn(Self self, GroupAgent agent)
{
    if (!self || !self->isOwner())
        co_return GroupAgentsCopy::ownerOnlyHelper;
    if (!self->takeBusy(agent.id))
        co_return GroupAgentsCopy::stillSaving;
    const Api api = self->m_api;
    const auto result = co_await api->reroll(self->m_groupId, agent.id);
    // The explicit optional gives both branches of the conditional a common type with nullopt.
    if (!self)
        co_return result ? std::nullopt : std::optional<QString>(GroupAgentsCopy::message(result.error()));
    self->m_busy.remove(agent.id);
    if (!result)
        co_return GroupAgentsCopy::message(result.error());
    // Read the list after the wait, not before it, so that changes made meanwhile are kept. If the
    // helper has left the list, the answer is dropped and success is still reported.
    QList<GroupAgent> agents = self->m_agents;
    const qsizetype at = indexOf(agents, agent.id);
    if (at >= 0) {
        agents[at] = *result;
        self->setAgents(std::move(agents));
    }
    co_return std::nullopt;
}

// The shared path of rename, setAutonomy, setFloor, pause and resume: edit the stored row at once,
// send the call, and undo the edit if it is refused. `clashes` lets a name clash come back as a
// conflict, which rename alone asks for.
QCoro::Task<GroupAgentsModel::AgentChange> GroupAgentsModel::changeAgent(Self self, GroupAgent agent,
                                                                         std::optional<QString> problem, AgentEdit edit,
                                                                         Call call, bool clashes)
{
    if (!self || !self->isOwner())
        co_return AgentChange::makeFailed(GroupAgentsCopy::ownerOnlyHelper);
    if (agent.unreadable)
        co_return AgentChange::makeFailed(GroupAgentsCopy::gone);
    // The caller's problem is passed in instead of being returned early, so the owner and
    // unreadable checks speak first: a non-owner with a bad name hears ownerOnlyHelper, not
    // nameRule.
    if (problem)
        co_return AgentChange::makeFailed(*problem);
    if (!self->takeBusy(agent.id))
        co_return AgentChange::makeFailed(GroupAgentsCopy::stillSaving);

    QList<GroupAgent> agents = self->m_agents;
    const qsizetype at = indexOf(agents, agent.id);
    if (at < 0) {
        // The key was taken just above; left in place, it would make later changes to this id
        // answer stillSaving.
        self->m_busy.remove(agent.id);
        co_return AgentChange::makeFailed(GroupAgentsCopy::gone);
    }
    // Two snapshots: `before` is what a refusal restores, `after` is how our own edit is
    // recognised later. The edit runs on the stored row, not the caller's copy, so newer values in
    // other fields survive.
    const GroupAgent before = agents.at(at);
    edit(agents[at]);
    const GroupAgent after = agents.at(at);
    self->setAgents(std::move(agents));

    const auto result = co_await call(self->m_api);
    if (!self)
        co_return result ? AgentChange::makeDone() : AgentChange::makeFailed(GroupAgentsCopy::message(result.error()));
    // The edited row already shows the new value, so success needs no reload.
    if (result) {
        self->m_busy.remove(agent.id);
        co_return AgentChange::makeDone();
    }

    // Put the old value back only where nothing newer replaced ours.
    QList<GroupAgent> now = self->m_agents;
    // Say "A" was renamed to "B" and refused. If the row still equals our "B" version, it returns
    // to "A"; if a reload has since made it "C", it stays "C".
    const qsizetype again = indexOf(now, agent.id);
    if (again >= 0 && now.at(again) == after) {
        now[again] = before;
        self->setAgents(std::move(now));
    }
    self->m_busy.remove(agent.id);
    if (clashes && isClash(result.error()))
        co_return AgentChange::makeNameConflict(clashText(result.error()));
    co_return AgentChange::makeFailed(GroupAgentsCopy::message(result.error()));
}

QCoro::Task<GroupAgentsModel::AgentChange> GroupAgentsModel::rename(const GroupAgent &agent, const QString &name,
                                                                    bool force)
{
    // Trimmed once, so that the text checked, shown and sent is the same: " Bo " becomes "Bo" in
    // all three places.
    const QString trimmed = name.trimmed();
    std::optional<QString> problem;
    if (!GroupAgentsCopy::isValidName(trimmed))
        problem = GroupAgentsCopy::nameRule;
    // The lambdas capture copies. changeAgent holds them in its frame, so they last until the
    // request ends, even if the model or the caller's helper does not.
    const QString groupId = m_groupId;
    const QString agentId = agent.id;
    return changeAgent(
        Self(this), agent, problem, [trimmed](GroupAgent &stored) { stored.name = trimmed; },
        [groupId, agentId, trimmed, force](Api api) { return api->rename(groupId, agentId, trimmed, force); }, true);
}

namespace {
// Owns the inner task until it finishes, then keeps its sentence; the distinction between conflict
// and failure is dropped here.
QCoro::Task<std::optional<QString>> asText(QCoro::Task<GroupAgentsModel::AgentChange> change)
{
    const GroupAgentsModel::AgentChange done = co_await change;
    co_return done.sentence();
}
} // namespace

// Not a coroutine: the arguments are read before it returns.
QCoro::Task<std::optional<QString>> GroupAgentsModel::rename(const GroupAgent &agent, const QString &name)
{
    return asText(rename(agent, name, false));
}

// Uses changeAgent with no problem and no clash handling, so a refusal comes back as a plain
// failure sentence.
QCoro::Task<std::optional<QString>> GroupAgentsModel::setAutonomy(const GroupAgent &agent, AgentAutonomy autonomy)
{
    const QString groupId = m_groupId;
    const QString agentId = agent.id;
    return asText(changeAgent(
        Self(this), agent, std::nullopt, [autonomy](GroupAgent &stored) { stored.autonomy = autonomy; },
        [groupId, agentId, autonomy](Api api) { return api->setAutonomy(groupId, agentId, autonomy); }, false));
}

// The edit touches the floor alone; a refusal restores the whole earlier row.
QCoro::Task<std::optional<QString>> GroupAgentsModel::setFloor(const GroupAgent &agent, AgentFloor floor)
{
    const QString groupId = m_groupId;
    const QString agentId = agent.id;
    return asText(changeAgent(
        Self(this), agent, std::nullopt, [floor](GroupAgent &stored) { stored.floor = floor; },
        [groupId, agentId, floor](Api api) { return api->setFloor(groupId, agentId, floor); }, false));
}

// There is no shortcut for a helper that is already paused: the edit then changes nothing, but the
// call is still sent.
QCoro::Task<std::optional<QString>> GroupAgentsModel::pause(const GroupAgent &agent)
{
    const QString groupId = m_groupId;
    const QString agentId = agent.id;
    return asText(changeAgent(
        Self(this), agent, std::nullopt, [](GroupAgent &stored) { stored.paused = true; },
        [groupId, agentId](Api api) { return api->pause(groupId, agentId); }, false));
}

// The mirror of pause, with the same undo on refusal.
QCoro::Task<std::optional<QString>> GroupAgentsModel::resume(const GroupAgent &agent)
{
    const QString groupId = m_groupId;
    const QString agentId = agent.id;
    return asText(changeAgent(
        Self(this), agent, std::nullopt, [](GroupAgent &stored) { stored.paused = false; },
        [groupId, agentId](Api api) { return api->resume(groupId, agentId); }, false));
}

QCoro::Task<std::optional<QString>> GroupAgentsModel::remove(const GroupAgent &agent)
{
    return removeIn(Self(this), agent);
}

// Has its own path because the row leaves the list instead of being edited. Unlike changeAgent it
// does not turn away unreadable helpers.
QCoro::Task<std::optional<QString>> GroupAgentsModel::removeIn(Self self, GroupAgent agent)
{
    if (!self || !self->isOwner())
        co_return GroupAgentsCopy::ownerOnlyHelper;
    if (!self->takeBusy(agent.id))
        co_return GroupAgentsCopy::stillSaving;
    QList<GroupAgent> agents = self->m_agents;
    const qsizetype at = indexOf(agents, agent.id);
    // Already off the list: this counts as success without a call, and the key is given back.
    if (at < 0) {
        self->m_busy.remove(agent.id);
        co_return std::nullopt;
    }
    // The row and its position are kept for putting it back after a refusal.
    const GroupAgent removed = agents.takeAt(at);
    self->setAgents(std::move(agents));

    const Api api = self->m_api;
    const auto result = co_await api->removeAgent(self->m_groupId, agent.id);
    if (!self)
        co_return result ? std::nullopt : std::optional<QString>(GroupAgentsCopy::message(result.error()));
    self->m_busy.remove(agent.id);
    if (result)
        co_return std::nullopt;
    QList<GroupAgent> now = self->m_agents;
    // A reload during the wait may have brought the row back already; inserting again would show
    // it twice.
    if (indexOf(now, agent.id) < 0) {
        // The list may have shrunk, and insert needs a position no greater than the size: a row
        // taken from 3 goes to min(3, 1) = 1 when one row is left.
        now.insert(std::min(at, now.size()), removed);
        self->setAgents(std::move(now));
    }
    co_return GroupAgentsCopy::message(result.error());
}
