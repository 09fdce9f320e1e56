// The helper and task operations of LiveTeamAPI. After each co_await only
// locals are used: the object may be gone by then.
#include "base/Graphemes.h"
#include "base/Log.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/LiveTeamAPI.h"

namespace {
// Named: a string literal inside a co_await expression trips the compiler.
const QByteArray kGet = QByteArrayLiteral("GET");
const QByteArray kPost = QByteArrayLiteral("POST");
const QByteArray kDelete = QByteArrayLiteral("DELETE");
// The leading letter keeps the two id kinds apart: a0123456789 fits this pattern and t0123456789
// fits the next one, so a task id handed over as a helper id does not match. Hex digits must be
// lower case.
const QString kHelperPattern = QStringLiteral("a[0-9a-f]{10}");
const QString kTaskPattern = QStringLiteral("t[0-9a-f]{10}");

// Joins the parts as they are, with no percent-encoding. A slash or question mark in an id would
// change the path, which is why the operations below check their ids before they build one.
QString groupPath(const QString &groupId, const QString &suffix)
{
    return QStringLiteral("/api/team/groups/") + groupId + suffix;
}
// Without an action the path names the helper itself, as removeAgent needs. With "/pause", group G
// and helper A it becomes /api/team/groups/G/agents/A/pause.
QString agentPath(const QString &groupId, const QString &agentId, const QString &action = {})
{
    return groupPath(groupId, QStringLiteral("/agents/") + agentId + action);
}
QString taskPath(const QString &groupId, const QString &taskId, const QString &action)
{
    return groupPath(groupId, QStringLiteral("/tasks/") + taskId + action);
}
// Tasks are listed and created under their goal, but taskPath leaves the goal out: once a task
// exists, the group and the task id are enough to address it.
QString goalTasksPath(const QString &groupId, const QString &goalId)
{
    return groupPath(groupId, QStringLiteral("/goals/") + goalId + QStringLiteral("/tasks"));
}

// Builds a failure found on this side, before any request is sent. The reason is a short Latin-1
// code for the program, the message is the text that goes with it.
APIError rejected(const char *reason, const QString &message)
{
    return APIError::rejected(QString::fromLatin1(reason), message);
}

// The group first, then the helper.
std::optional<APIError> checkAgent(const QString &groupId, const QString &agentId)
{
    if (auto bad = LiveTeamAPI::checkGroup(groupId))
        return bad;
    return LiveTeamAPI::checkId(agentId, kHelperPattern);
}

// Same order as checkAgent, so when both ids are bad the caller gets the group's error.
std::optional<APIError> checkTask(const QString &groupId, const QString &taskId)
{
    if (auto bad = LiveTeamAPI::checkGroup(groupId))
        return bad;
    return LiveTeamAPI::checkId(taskId, kTaskPattern);
}

// Every fault in a draft shares the code "bad-task"; only the message, chosen from the check
// result, tells them apart.
std::optional<APIError> checkDraft(const GroupTaskDraft &draft)
{
    const GroupTaskDraft::Check check = draft.check();
    if (check == GroupTaskDraft::Check::ok)
        return std::nullopt;
    return rejected("bad-task", GroupAgentsCopy::text(check));
}

// Gives a reference, not a copy: either into json, which must then outlive its use, or to the
// shared empty array. A missing key and a value that is not an array both read as an empty list,
// so neither makes a load fail.
const JSONValue::Array &listAt(const JSONValue &json, const QString &key)
{
    static const JSONValue::Array none;
    const JSONValue *value = json.find(key);
    const JSONValue::Array *rows = value ? value->arrayPtr() : nullptr;
    return rows ? *rows : none;
}

// None covers both a reply without "agent" and a record that fromJson refuses. The callers differ
// in what they make of it: createAgent passes it on, reroll turns it into an error.
std::optional<GroupAgent> agentIn(const JSONValue &reply)
{
    const JSONValue *row = reply.find(QStringLiteral("agent"));
    return row ? GroupAgent::fromJson(*row) : std::nullopt;
}

// An object without members is still a body. The GET and DELETE requests pass std::nullopt
// instead, which means no body at all.
JSONValue::Object emptyBody()
{
    return {};
}
} // namespace

// The parameters are taken by value so that the coroutine holds its own copies. References could
// dangle once the caller goes on while the request is still waiting.
QCoro::Task<APIResult<QList<GroupAgent>>> LiveTeamAPI::agents(QString groupId)
{
    if (auto bad = checkGroup(groupId))
        co_return *bad;
    const auto reply = co_await fetch(groupPath(groupId, QStringLiteral("/agents")), kGet, std::nullopt);
    if (!reply)
        co_return reply.error();
    // The rows still belong to reply, a local that lives until decodeList has returned.
    co_return GroupAgent::decodeList(listAt(*reply, QStringLiteral("agents")));
}

QCoro::Task<APIResult<std::optional<GroupAgent>>> LiveTeamAPI::createAgent(QString groupId, std::optional<QString> name,
                                                                           AgentAutonomy autonomy, AgentScope scope,
                                                                           GroupAgentKind kind, bool force)
{
    if (auto bad = checkGroup(groupId))
        co_return *bad;
    // These three are sent with every request. The optional keys are added below only when they
    // apply, so an absent name is left out rather than sent as an empty text.
    JSONValue::Object body{{QStringLiteral("autonomy"), autonomy.rawValue()},
                           {QStringLiteral("scope"), scope.wire()},
                           {QStringLiteral("kind"), kind.rawValue()}};
    if (name)
        body.insert(QStringLiteral("name"), *name);
    // The key appears only when it is true; false is expressed by its absence. rename follows the
    // same rule.
    if (force)
        body.insert(QStringLiteral("force"), true);
    const auto reply = co_await fetch(groupPath(groupId, QStringLiteral("/agents")), kPost, body);
    if (!reply)
        co_return reply.error();
    // A record that cannot be read is logged and returned as a success holding none, because fetch
    // has already succeeded. Turning it into an error would invite the caller to create the helper
    // again.
    auto agent = agentIn(*reply);
    if (!agent)
        qCWarning(logGroups) << "a new helper was accepted but its answer could not be read";
    co_return agent;
}

QCoro::Task<APIResult<GroupAgent>> LiveTeamAPI::reroll(QString groupId, QString agentId)
{
    if (auto bad = checkAgent(groupId, agentId))
        co_return *bad;
    const auto reply = co_await fetch(agentPath(groupId, agentId, QStringLiteral("/reroll")), kPost, emptyBody());
    if (!reply)
        co_return reply.error();
    auto agent = agentIn(*reply);
    // Unlike createAgent, the result type has no room for a missing helper, so an unreadable
    // record becomes a decoding error. The request itself has succeeded by then, so this error
    // does not mean that the service refused it.
    if (!agent)
        co_return APIError::decoding(QStringLiteral("agent"));
    co_return *agent;
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::rename(QString groupId, QString agentId, QString name, bool force)
{
    if (auto bad = checkAgent(groupId, agentId))
        co_return *bad;
    // The name is sent exactly as given, neither trimmed nor measured here.
    JSONValue::Object body{{QStringLiteral("name"), name}};
    if (force)
        body.insert(QStringLiteral("force"), true);
    // call serves the operations that report only Done, while fetch is used where the reply has to
    // be read. Its failure is passed on unchanged.
    co_return co_await call(agentPath(groupId, agentId, QStringLiteral("/rename")), kPost, body);
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::setAutonomy(QString groupId, QString agentId, AgentAutonomy autonomy)
{
    if (auto bad = checkAgent(groupId, agentId))
        co_return *bad;
    const JSONValue::Object body{{QStringLiteral("autonomy"), autonomy.rawValue()}};
    co_return co_await call(agentPath(groupId, agentId, QStringLiteral("/autonomy")), kPost, body);
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::setFloor(QString groupId, QString agentId, AgentFloor floor)
{
    if (auto bad = checkAgent(groupId, agentId))
        co_return *bad;
    // The floor builds its own body, so the keys sent here are decided by AgentFloor and not by
    // this method.
    co_return co_await call(agentPath(groupId, agentId, QStringLiteral("/floor")), kPost, floor.body());
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::pause(QString groupId, QString agentId)
{
    if (auto bad = checkAgent(groupId, agentId))
        co_return *bad;
    // The helper's present state is not looked at here or in resume; the request goes out even if
    // the helper is already paused.
    co_return co_await call(agentPath(groupId, agentId, QStringLiteral("/pause")), kPost, emptyBody());
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::resume(QString groupId, QString agentId)
{
    if (auto bad = checkAgent(groupId, agentId))
        co_return *bad;
    co_return co_await call(agentPath(groupId, agentId, QStringLiteral("/resume")), kPost, emptyBody());
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::removeAgent(QString groupId, QString agentId)
{
    if (auto bad = checkAgent(groupId, agentId))
        co_return *bad;
    // The one DELETE among these operations. It goes to the bare helper path and carries no body.
    co_return co_await call(agentPath(groupId, agentId), kDelete, std::nullopt);
}

QCoro::Task<APIResult<QList<GroupTask>>> LiveTeamAPI::tasks(QString groupId, QString goalId)
{
    if (auto bad = checkGroup(groupId))
        co_return *bad;
    if (auto bad = checkGoalId(goalId))
        co_return *bad;
    const auto reply = co_await fetch(goalTasksPath(groupId, goalId), kGet, std::nullopt);
    if (!reply)
        co_return reply.error();
    // The goal id comes from the request and not from the reply, and is handed to the decoder with
    // the rows. Using it after the wait is fine because it is the coroutine's own copy.
    co_return GroupTask::decodeList(listAt(*reply, QStringLiteral("tasks")), goalId);
}

QCoro::Task<APIResult<std::optional<GroupTask>>> LiveTeamAPI::createTask(QString groupId, QString goalId,
                                                                         GroupTaskDraft draft)
{
    if (auto bad = checkGroup(groupId))
        co_return *bad;
    if (auto bad = checkGoalId(goalId))
        co_return *bad;
    // Runs after the id checks and before the body is built, so a draft that fails sends nothing.
    if (auto bad = checkDraft(draft))
        co_return *bad;
    // Only the title is trimmed. Assignee and due are sent as the draft holds them, and details
    // are added untrimmed, or left out when empty.
    JSONValue::Object body{{QStringLiteral("title"), draft.title.trimmed()},
                           {QStringLiteral("assignee"), draft.assignee},
                           {QStringLiteral("due"), draft.due}};
    if (!draft.details.isEmpty())
        body.insert(QStringLiteral("details"), draft.details);
    const auto reply = co_await fetch(goalTasksPath(groupId, goalId), kPost, body);
    if (!reply)
        co_return reply.error();
    const JSONValue *row = reply->find(QStringLiteral("task"));
    // As in createAgent, an unreadable record gives a logged none and not a failure. The goal id
    // is again supplied from the request.
    auto task = row ? GroupTask::fromJson(*row, goalId) : std::nullopt;
    if (!task)
        qCWarning(logGroups) << "a new task was accepted but its answer could not be read";
    co_return task;
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::accept(QString groupId, QString taskId)
{
    if (auto bad = checkTask(groupId, taskId))
        co_return *bad;
    // The path says everything, so the body is an empty object; markDone works the same way with
    // "/done".
    co_return co_await call(taskPath(groupId, taskId, QStringLiteral("/accept")), kPost, emptyBody());
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::decline(QString groupId, QString taskId, QString reason)
{
    if (auto bad = checkTask(groupId, taskId))
        co_return *bad;
    // The trimmed text is what gets tested, measured and sent, so outer blanks neither pass as a
    // reason nor use up the limit.
    const QString trimmed = reason.trimmed();
    if (trimmed.isEmpty())
        co_return rejected("bad-reason", GroupAgentsCopy::reasonEmpty);
    // The limit is inclusive: a reason of exactly reasonLimit passes. It is measured with
    // Graphemes::count rather than QString::size, which counts UTF-16 units and would count many
    // emoji as two or more.
    if (Graphemes::count(trimmed) > GroupTaskDraft::reasonLimit)
        co_return rejected("bad-reason", GroupAgentsCopy::reasonTooLong);
    const JSONValue::Object body{{QStringLiteral("reason"), trimmed}};
    co_return co_await call(taskPath(groupId, taskId, QStringLiteral("/decline")), kPost, body);
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::markDone(QString groupId, QString taskId)
{
    if (auto bad = checkTask(groupId, taskId))
        co_return *bad;
    co_return co_await call(taskPath(groupId, taskId, QStringLiteral("/done")), kPost, emptyBody());
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::comment(QString groupId, QString taskId, QString text)
{
    if (auto bad = checkTask(groupId, taskId))
        co_return *bad;
    const QString trimmed = text.trimmed();
    // Unlike decline, an empty text and one that is too long share one code and one message.
    if (trimmed.isEmpty() || Graphemes::count(trimmed) > GroupTaskDraft::commentLimit)
        co_return rejected("bad-text", GroupAgentsCopy::commentEmpty);
    const JSONValue::Object body{{QStringLiteral("text"), trimmed}};
    co_return co_await call(taskPath(groupId, taskId, QStringLiteral("/comment")), kPost, body);
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::reassign(QString groupId, QString taskId, QString assignee)
{
    if (auto bad = checkTask(groupId, taskId))
        co_return *bad;
    // The error from checkPerson is only used as a yes or no. The caller gets the "bad-id" failure
    // with the assignee message instead.
    if (checkPerson(assignee))
        co_return rejected("bad-id", GroupAgentsCopy::noAssignee);
    const JSONValue::Object body{{QStringLiteral("assignee"), assignee}};
    co_return co_await call(taskPath(groupId, taskId, QStringLiteral("/reassign")), kPost, body);
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::redate(QString groupId, QString taskId, QString due)
{
    if (auto bad = checkTask(groupId, taskId))
        co_return *bad;
    // An empty due skips the day check and is sent as an empty text. Anything else must name a
    // real day: 2024-02-29 passes, 2024-02-30 is refused.
    if (!due.isEmpty() && !GroupTaskDraft::isDay(due))
        co_return rejected("bad-date", GroupAgentsCopy::badDate);
    const JSONValue::Object body{{QStringLiteral("due"), due}};
    co_return co_await call(taskPath(groupId, taskId, QStringLiteral("/redate")), kPost, body);
}

QCoro::Task<APIResult<Done>> LiveTeamAPI::edit(QString groupId, QString taskId, std::optional<QString> title,
                                               std::optional<QString> details)
{
    if (auto bad = checkTask(groupId, taskId))
        co_return *bad;
    // Keys are added only for the values given, so an absent one is not mentioned to the service.
    // With neither given, the request still goes out with an empty object.
    JSONValue::Object body;
    if (title) {
        const QString trimmed = title->trimmed();
        if (trimmed.isEmpty())
            co_return rejected("bad-task", GroupAgentsCopy::emptyTitle);
        if (Graphemes::count(trimmed) > GroupTaskDraft::titleLimit)
            co_return rejected("bad-task", GroupAgentsCopy::titleTooLong);
        body.insert(QStringLiteral("title"), trimmed);
    }
    // Details differ from the title: they may be empty, and they are measured and sent untrimmed.
    // An empty text is therefore sent as a value, while std::nullopt leaves the key out. Details
    // that are too long stop the whole edit, even when the title was good.
    if (details) {
        if (Graphemes::count(*details) > GroupTaskDraft::detailsLimit)
            co_return rejected("bad-task", GroupAgentsCopy::detailsTooLong);
        body.insert(QStringLiteral("details"), *details);
    }
    co_return co_await call(taskPath(groupId, taskId, QStringLiteral("/edit")), kPost, body);
}
