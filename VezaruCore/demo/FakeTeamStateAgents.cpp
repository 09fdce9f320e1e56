// Helpers and goal tasks of the in-memory team service.
#include "demo/FakeTeamState.h"

#include "base/Graphemes.h"
#include "groups/GroupAgentsCopy.h"

namespace {
// Keeps each group's helpers and goal tasks in the shared store and applies the same seat and role
// rules as the chat side. Helper changes are for the owner; task changes are for an owner or
// manager, while answering a task is for its assignee. An operation settles who is asking, finds
// the item's index, checks the input and then writes, and later task changes end in addEvent(),
// which records them and moves the updated time. What people read back in lists passes through
// shown(), which hides fields their role may not see.
const QStringList kNames
    = {QStringLiteral("Nell"), QStringLiteral("Finn"), QStringLiteral("Rosa"), QStringLiteral("Wren"),
       QStringLiteral("Theo"), QStringLiteral("Mira"), QStringLiteral("Otis"), QStringLiteral("Pip"),
       QStringLiteral("Juno"), QStringLiteral("Fern"), QStringLiteral("Bram"), QStringLiteral("Coco")};
const QStringList kShapes
    = {QStringLiteral("pebble"),        QStringLiteral("rounded-square"), QStringLiteral("tall-capsule"),
       QStringLiteral("soft-triangle"), QStringLiteral("wide-oval"),      QStringLiteral("egg"),
       QStringLiteral("soft-diamond"),  QStringLiteral("cushion")};
const QStringList kColours
    = {QStringLiteral("#94C3B7"), QStringLiteral("#C7B592"), QStringLiteral("#95BFD2"), QStringLiteral("#B6B2D7"),
       QStringLiteral("#D5AE9C"), QStringLiteral("#ACBF9C"), QStringLiteral("#D1ABBF"), QStringLiteral("#BCBA94")};

// The first of the pool that is not the previous value and not taken.
QString firstFree(const QStringList &pool, const QStringList &taken, const QString &previous, const QString &fallback)
{
    // The pool's order decides, so the same group always gives the same pick. An empty `previous`
    // rules nothing out, since no pool entry is empty.
    for (const QString &entry : pool) {
        if (entry != previous && !taken.contains(entry))
            return entry;
    }
    return fallback;
}

} // namespace

QString FakeTeamState::nextId(QChar prefix)
{
    // Helpers and tasks share this counter, so a number is not used twice even across the two
    // kinds. It is written as ten hexadecimal digits: from the starting 256 the first helper gets
    // 257, which is "a0000000101".
    ++m_world->store.next;
    return QString(prefix) + QStringLiteral("%1").arg(m_world->store.next, 10, 16, QLatin1Char('0'));
}

FakeTeamState::Look FakeTeamState::defaultLook(const QString &groupId, const GroupAgent *previous) const
{
    QStringList names, shapes, colours;
    // What the group's helpers already use counts as taken, paused ones included. Other groups do
    // not matter, so two groups can each have a Nell.
    for (const GroupAgent &agent : m_world->store.agents.value(groupId)) {
        names.append(agent.name);
        shapes.append(agent.shape);
        colours.append(agent.colour);
    }
    Look look;
    const QString lastName = previous ? previous->name : QString();
    look.name = firstFree(kNames, names, lastName, QString());
    // With all twelve names taken the pool is searched again with only the last name ruled out. A
    // new helper then becomes a second "Nell", while one that was "Nell" becomes "Finn".
    if (look.name.isEmpty())
        look.name = firstFree(kNames, {}, lastName, kNames.first());
    // Shapes and colours have one round only. When all eight are taken the first entry is used
    // again, even if it is the previous one.
    look.shape = firstFree(kShapes, shapes, previous ? previous->shape : QString(), kShapes.first());
    look.colour = firstFree(kColours, colours, previous ? previous->colour : QString(), kColours.first());
    return look;
}

GroupAgent FakeTeamState::addAgent(const QString &groupId, const QString &name, AgentAutonomy autonomy, bool paused,
                                   const std::optional<QString> &shape, const std::optional<QString> &colour)
{
    // The look is chosen before the helper joins the list; afterwards its own values would count
    // as taken. It fills in only for a shape or colour the caller left out.
    const Look look = defaultLook(groupId, nullptr);
    GroupAgent agent;
    agent.id = nextId(QLatin1Char('a'));
    agent.name = name;
    agent.shape = shape.value_or(look.shape);
    agent.colour = colour.value_or(look.colour);
    agent.autonomy = autonomy;
    agent.paused = paused;
    agent.floor = AgentFloor::allOn();
    m_world->store.agents[groupId].append(agent);
    return agent;
}

GroupTask FakeTeamState::addTask(const QString &groupId, const QString &goalId, const QString &title,
                                 const QString &assignee, const QString &due, GroupTaskState state)
{
    GroupTask task;
    task.id = nextId(QLatin1Char('t'));
    task.goal = goalId;
    task.title = title;
    task.assignee = assignee;
    task.due = due;
    task.state = state;
    // The signed-in person counts as the author. No history entry is written here, unlike in
    // createTask(), so a task added this way starts with an empty history.
    task.by = m_meId;
    task.created = now();
    task.updated = task.created;
    m_world->store.tasks[groupId].append(task);
    return task;
}

std::optional<APIError> FakeTeamState::requireOwner(const QString &groupId, bool managerToo) const
{
    // The seat is checked before the role, so someone outside the group hears "http404" and not
    // "forbidden".
    if (auto missing = lookup(groupId))
        return missing;
    const GroupRole role = roleIn(groupId);
    if (role == GroupRole::owner || (managerToo && role == GroupRole::manager))
        return std::nullopt;
    return refused("forbidden", forbidden);
}

qsizetype FakeTeamState::agentIndex(const QString &groupId, const QString &agentId) const
{
    // The index holds only until the list changes, so callers look it up and use it within one
    // operation. -1 means the group has no such helper, or no helpers at all.
    const QList<GroupAgent> agents = m_world->store.agents.value(groupId);
    for (qsizetype i = 0; i < agents.size(); ++i) {
        if (agents.at(i).id == agentId)
            return i;
    }
    return -1;
}

qsizetype FakeTeamState::taskIndex(const QString &groupId, const QString &taskId) const
{
    const QList<GroupTask> tasks = m_world->store.tasks.value(groupId);
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        if (tasks.at(i).id == taskId)
            return i;
    }
    return -1;
}

APIResult<qsizetype> FakeTeamState::managedTask(const QString &groupId, const QString &taskId) const
{
    // The right is checked before the task is looked up, so a plain member gets "forbidden" even
    // for an id that does not exist.
    if (auto refusal = requireOwner(groupId, true))
        return *refusal;
    const qsizetype at = taskIndex(groupId, taskId);
    if (at < 0)
        return refused("http404", notFound);
    return at;
}

std::optional<APIError> FakeTeamState::requireAssignee(const QString &groupId, const QString &taskId) const
{
    if (auto missing = lookup(groupId))
        return missing;
    // Here the task has to be found first, since the right depends on its assignee. After a pass,
    // taskIndex() for the same ids cannot give -1 as long as nothing has changed in between.
    const qsizetype at = taskIndex(groupId, taskId);
    if (at < 0)
        return refused("http404", notFound);
    if (m_world->store.tasks.value(groupId).at(at).assignee != m_meId)
        return refused("forbidden", forbidden);
    return std::nullopt;
}

bool FakeTeamState::isAssignable(const QString &groupId, const QString &personId) const
{
    for (const TeamMember &member : m_world->rooms.value(groupId).members) {
        // Guests cannot hold tasks. The member rows are searched and not the seats, so an invited
        // person without a seat can be given one.
        if (member.id == personId && member.role != GroupRole::guest)
            return true;
    }
    return false;
}

std::optional<APIError> FakeTeamState::checkName(const QString &groupId, const std::optional<QString> &except,
                                                 const QString &name, bool force) const
{
    if (!GroupAgentsCopy::isValidName(name))
        return refused("bad", GroupAgentsCopy::nameRule);
    QList<GroupAgent> others = m_world->store.agents.value(groupId);
    // On a rename the helper itself is left out, or it would clash with its own name and a change
    // such as "nell" to "Nell" would be refused.
    if (except)
        others.removeIf([&](const GroupAgent &agent) { return agent.id == *except; });
    for (const GroupAgent &other : std::as_const(others)) {
        // A full match is refused whatever the case, even with `force` and even when the other
        // helper is paused.
        if (other.name.compare(name, Qt::CaseInsensitive) == 0)
            return refused("bad-name", name + QStringLiteral(" is already the name of another helper in this group."));
    }
    // `force` skips only the check on the first letter; the two refusals above stand.
    if (force)
        return std::nullopt;
    const QString initial = name.left(1);
    for (const GroupAgent &other : std::as_const(others)) {
        // A paused helper does not hold its letter. With an active "Nell" in the group "Nora"
        // gives "name-conflict"; with Nell paused, or with `force`, it passes.
        if (!other.paused && other.name.left(1).compare(initial, Qt::CaseInsensitive) == 0)
            return refused("name-conflict",
                           QStringLiteral("Another helper here already starts with ") + initial.toUpper() + u'.');
    }
    return std::nullopt;
}

void FakeTeamState::addEvent(const QString &groupId, qsizetype index, const QString &kind, const QString &text)
{
    // The index must come from a successful lookup, as it is not checked again here. The entry is
    // changed in the store itself, so callers write the new state before or after this call
    // without a copy in between.
    GroupTask &task = m_world->store.tasks[groupId][index];
    GroupTaskEvent event;
    event.kind = kind;
    event.by = m_meId;
    event.text = text;
    event.date = now();
    task.history.append(event);
    // One clock reading serves both, so the updated time equals the date of the newest history
    // entry.
    task.updated = event.date;
}

GroupAgent FakeTeamState::shown(const QString &groupId, GroupAgent agent) const
{
    if (roleIn(groupId) != GroupRole::owner)
        agent.floor.reset();
    return agent;
}

GroupTask FakeTeamState::shown(const QString &groupId, GroupTask task) const
{
    // `mine` depends on who is asking, so it is set for each reading. The flag asking for the
    // owner's attention is shown to owners and managers alone.
    task.mine = task.assignee == m_meId;
    const GroupRole role = roleIn(groupId);
    if (role != GroupRole::owner && role != GroupRole::manager)
        task.needsOwner = false;
    return task;
}

APIResult<QList<GroupAgent>> FakeTeamState::agents(const QString &groupId) const
{
    // With helpers switched off the answer is the same as for an unknown group, and it comes
    // before any check on the person. The task operations do not look at this switch.
    if (!m_world->store.enabled)
        return refused("http404", notFound);
    if (auto missing = lookup(groupId))
        return *missing;
    QList<GroupAgent> list;
    for (const GroupAgent &agent : m_world->store.agents.value(groupId))
        list.append(shown(groupId, agent));
    return list;
}

APIResult<GroupAgent> FakeTeamState::createAgent(const QString &groupId, const std::optional<QString> &name,
                                                 AgentAutonomy autonomy, const AgentScope &scope, GroupAgentKind kind,
                                                 bool force)
{
    if (!m_world->store.enabled)
        return refused("http404", notFound);
    if (auto refusal = requireOwner(groupId, false))
        return *refusal;
    // Only a name the caller chose is checked. One picked from the pool may share its first letter
    // with an active helper.
    if (name) {
        if (auto bad = checkName(groupId, std::nullopt, *name, force))
            return *bad;
    }
    const Look look = defaultLook(groupId, nullptr);
    GroupAgent agent;
    agent.id = nextId(QLatin1Char('a'));
    // A chosen name replaces just the name; shape and colour still come from the free ones in the
    // pool.
    agent.name = name.value_or(look.name);
    agent.shape = look.shape;
    agent.colour = look.colour;
    agent.autonomy = autonomy;
    agent.scope = scope;
    agent.kind = kind;
    agent.floor = AgentFloor::allOn();
    m_world->store.agents[groupId].append(agent);
    return agent;
}

APIResult<GroupAgent> FakeTeamState::reroll(const QString &groupId, const QString &agentId)
{
    if (!m_world->store.enabled)
        return refused("http404", notFound);
    if (auto refusal = requireOwner(groupId, false))
        return *refusal;
    const qsizetype at = agentIndex(groupId, agentId);
    if (at < 0)
        return refused("http404", notFound);
    GroupAgent &agent = m_world->store.agents[groupId][at];
    // The helper is still in the list, so its present look counts as taken and is also passed as
    // the previous one. A lone "Nell" with the first shape and colour becomes "Finn" with the
    // second of each.
    const Look look = defaultLook(groupId, &agent);
    agent.name = look.name;
    agent.shape = look.shape;
    agent.colour = look.colour;
    return agent;
}

APIResult<Done> FakeTeamState::rename(const QString &groupId, const QString &agentId, const QString &name, bool force)
{
    if (!m_world->store.enabled)
        return refused("http404", notFound);
    if (auto refusal = requireOwner(groupId, false))
        return *refusal;
    const qsizetype at = agentIndex(groupId, agentId);
    if (at < 0)
        return refused("http404", notFound);
    // Everything is checked before the name is written, so a refused rename leaves the old one in
    // place.
    if (auto bad = checkName(groupId, agentId, name, force))
        return *bad;
    m_world->store.agents[groupId][at].name = name;
    return Done{};
}

namespace {
// The checks every plain helper change shares, then the change.
template <typename Change>
APIResult<Done> changeHelper(FakeTeamState::AgentStore &store, std::optional<APIError> refusal, qsizetype at,
                             const QString &groupId, Change change)
{
    // The refusal and the index were worked out by the caller before this runs, so the order of
    // these tests decides which answer is given: switched off, then not allowed, then not found.
    if (!store.enabled)
        return FakeTeamState::refused("http404", FakeTeamState::notFound);
    if (refusal)
        return *refusal;
    if (at < 0)
        return FakeTeamState::refused("http404", FakeTeamState::notFound);
    // Reached only with a valid index, so the lookup by group finds an existing list and does not
    // create an empty one.
    change(store.agents[groupId][at]);
    return Done{};
}
} // namespace

APIResult<Done> FakeTeamState::setAutonomy(const QString &groupId, const QString &agentId, AgentAutonomy autonomy)
{
    // The index is looked up even when the person is refused; that only reads, and changeHelper()
    // tests the refusal first.
    return changeHelper(m_world->store, requireOwner(groupId, false), agentIndex(groupId, agentId), groupId,
                        [&](GroupAgent &agent) { agent.autonomy = autonomy; });
}

APIResult<Done> FakeTeamState::setFloor(const QString &groupId, const QString &agentId, const AgentFloor &floor)
{
    return changeHelper(m_world->store, requireOwner(groupId, false), agentIndex(groupId, agentId), groupId,
                        [&](GroupAgent &agent) { agent.floor = floor; });
}

APIResult<Done> FakeTeamState::pause(const QString &groupId, const QString &agentId)
{
    return changeHelper(m_world->store, requireOwner(groupId, false), agentIndex(groupId, agentId), groupId,
                        [](GroupAgent &agent) { agent.paused = true; });
}

APIResult<Done> FakeTeamState::resume(const QString &groupId, const QString &agentId)
{
    return changeHelper(m_world->store, requireOwner(groupId, false), agentIndex(groupId, agentId), groupId,
                        [](GroupAgent &agent) { agent.paused = false; });
}

APIResult<Done> FakeTeamState::removeAgent(const QString &groupId, const QString &agentId)
{
    if (!m_world->store.enabled)
        return refused("http404", notFound);
    if (auto refusal = requireOwner(groupId, false))
        return *refusal;
    const qsizetype at = agentIndex(groupId, agentId);
    if (at < 0)
        return refused("http404", notFound);
    // Later helpers move down by one, so an index taken before this no longer fits. The name,
    // shape and colour are free for the next helper.
    m_world->store.agents[groupId].removeAt(at);
    return Done{};
}

APIResult<QList<GroupTask>> FakeTeamState::tasks(const QString &groupId, const QString &goalId) const
{
    if (auto missing = lookup(groupId))
        return *missing;
    QList<GroupTask> list;
    for (const GroupTask &task : m_world->store.tasks.value(groupId)) {
        // A goal that does not exist gives an empty list and not a refusal.
        if (task.goal == goalId)
            list.append(shown(groupId, task));
    }
    return list;
}

APIResult<GroupTask> FakeTeamState::createTask(const QString &groupId, const QString &goalId,
                                               const GroupTaskDraft &draft)
{
    if (auto refusal = requireOwner(groupId, true))
        return *refusal;
    const GroupTaskDraft::Check check = draft.check();
    if (check != GroupTaskDraft::Check::ok)
        return refused("bad-task", GroupAgentsCopy::text(check));
    // This comes after the draft's own check because it needs the group's members, which the draft
    // is not given here.
    if (!isAssignable(groupId, draft.assignee))
        return refused("bad-assignee", GroupAgentsCopy::noAssignee);
    GroupTask task;
    task.id = nextId(QLatin1Char('t'));
    task.goal = goalId;
    // The title is stored trimmed, while the details keep their spacing.
    task.title = draft.title.trimmed();
    task.details = draft.details;
    task.assignee = draft.assignee;
    task.due = draft.due;
    task.state = GroupTaskState::open;
    task.by = m_meId;
    task.created = now();
    task.updated = task.created;
    // The first history entry is built by hand, because addEvent() works on a task already in the
    // store. It carries the same date as the task itself.
    GroupTaskEvent created;
    created.kind = QStringLiteral("created");
    created.by = m_meId;
    created.date = task.created;
    task.history.append(created);
    m_world->store.tasks[groupId].append(task);
    return task;
}

APIResult<Done> FakeTeamState::accept(const QString &groupId, const QString &taskId)
{
    if (auto refusal = requireAssignee(groupId, taskId))
        return *refusal;
    const qsizetype at = taskIndex(groupId, taskId);
    GroupTask &task = m_world->store.tasks[groupId][at];
    // Only an open task can be accepted, so a second accept is refused and adds nothing to the
    // history.
    if (task.state != GroupTaskState::open)
        return refused("state", QStringLiteral("That task is not waiting for an answer."));
    task.state = GroupTaskState::accepted;
    addEvent(groupId, at, QStringLiteral("accepted"));
    return Done{};
}

APIResult<Done> FakeTeamState::decline(const QString &groupId, const QString &taskId, const QString &reason)
{
    if (auto refusal = requireAssignee(groupId, taskId))
        return *refusal;
    // The reason is checked before the task's state, so an empty reason on a finished task is
    // answered with the reason's refusal. Spaces alone count as empty.
    const QString trimmed = reason.trimmed();
    if (trimmed.isEmpty())
        return refused("bad-reason", GroupAgentsCopy::reasonEmpty);
    if (Graphemes::count(trimmed) > GroupTaskDraft::reasonLimit)
        return refused("bad-reason", GroupAgentsCopy::reasonTooLong);
    const qsizetype at = taskIndex(groupId, taskId);
    GroupTask &task = m_world->store.tasks[groupId][at];
    // A finished or turned-down task has nothing left to turn down.
    if (!task.state.isRunning())
        return refused("state", GroupAgentsCopy::cannotFinish(task.state));
    task.state = GroupTaskState::declined;
    // The flag stays up until reassign() clears it, and shown() passes it on to owners and
    // managers.
    task.needsOwner = true;
    task.reason = trimmed;
    addEvent(groupId, at, QStringLiteral("declined"), trimmed);
    return Done{};
}

APIResult<Done> FakeTeamState::markDone(const QString &groupId, const QString &taskId)
{
    if (auto missing = lookup(groupId))
        return *missing;
    const qsizetype at = taskIndex(groupId, taskId);
    if (at < 0)
        return refused("http404", notFound);
    const GroupTask &task = m_world->store.tasks.value(groupId).at(at);
    // The owner may finish anyone's task, but a manager only their own, so neither managedTask()
    // nor requireAssignee() fits here.
    if (task.assignee != m_meId && roleIn(groupId) != GroupRole::owner)
        return refused("forbidden", forbidden);
    if (!task.state.isRunning())
        return refused("state", GroupAgentsCopy::cannotFinish(task.state));
    m_world->store.tasks[groupId][at].state = GroupTaskState::done;
    addEvent(groupId, at, QStringLiteral("done"));
    return Done{};
}

APIResult<Done> FakeTeamState::comment(const QString &groupId, const QString &taskId, const QString &text)
{
    if (auto refusal = requireAssignee(groupId, taskId))
        return *refusal;
    const QString trimmed = text.trimmed();
    // An empty comment and one that is too long get the same reason and sentence.
    if (trimmed.isEmpty() || Graphemes::count(trimmed) > GroupTaskDraft::commentLimit)
        return refused("bad-text", GroupAgentsCopy::commentEmpty);
    // The state is not looked at, so the assignee can still comment on a finished or declined
    // task. The comment moves the updated time.
    addEvent(groupId, taskIndex(groupId, taskId), QStringLiteral("comment"), trimmed);
    return Done{};
}

APIResult<Done> FakeTeamState::reassign(const QString &groupId, const QString &taskId, const QString &assignee)
{
    const auto found = managedTask(groupId, taskId);
    if (!found)
        return found.error();
    const qsizetype at = *found;
    if (!isAssignable(groupId, assignee))
        return refused("bad-assignee", GroupAgentsCopy::noAssignee);
    GroupTask &task = m_world->store.tasks[groupId][at];
    task.assignee = assignee;
    // Whatever state the task was in, even done, it starts again as open and the new assignee has
    // to accept it. The old reason and the flag for the owner belong to the earlier answer and go
    // with it; the history keeps both.
    task.state = GroupTaskState::open;
    task.reason.clear();
    task.needsOwner = false;
    addEvent(groupId, at, QStringLiteral("reassigned"));
    return Done{};
}

APIResult<Done> FakeTeamState::redate(const QString &groupId, const QString &taskId, const QString &due)
{
    const auto found = managedTask(groupId, taskId);
    if (!found)
        return found.error();
    const qsizetype at = *found;
    // An empty day is allowed and takes the due date away.
    if (!due.isEmpty() && !GroupTaskDraft::isDay(due))
        return refused("bad-date", GroupAgentsCopy::badDate);
    m_world->store.tasks[groupId][at].due = due;
    addEvent(groupId, at, QStringLiteral("redated"));
    return Done{};
}

APIResult<Done> FakeTeamState::edit(const QString &groupId, const QString &taskId, const std::optional<QString> &title,
                                    const std::optional<QString> &details)
{
    const auto found = managedTask(groupId, taskId);
    if (!found)
        return found.error();
    const qsizetype at = *found;
    // Everything is checked before anything is written.
    const std::optional<QString> trimmed = title ? std::optional<QString>(title->trimmed()) : std::nullopt;
    // A title left out stays as it is, but one given as empty or only spaces is refused.
    if (trimmed && (trimmed->isEmpty() || Graphemes::count(*trimmed) > GroupTaskDraft::titleLimit))
        return refused("bad-task", GroupAgentsCopy::emptyTitle);
    // Empty details pass, which is how they are cleared.
    if (details && Graphemes::count(*details) > GroupTaskDraft::detailsLimit)
        return refused("bad-task", GroupAgentsCopy::detailsTooLong);
    GroupTask &task = m_world->store.tasks[groupId][at];
    if (trimmed)
        task.title = *trimmed;
    if (details)
        task.details = *details;
    // The entry says that an edit took place, not which field changed, and it is added even when
    // neither was given.
    addEvent(groupId, at, QStringLiteral("edited"));
    return Done{};
}
