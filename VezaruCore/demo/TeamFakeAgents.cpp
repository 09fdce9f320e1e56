// The helper and task calls of the demo team service. Names, reasons and
// dates never appear in a log line.
#include "demo/TeamFake.h"

#include "demo/TeamFakeRun.h"

namespace {
// Joins the call name, the group id and, when there is one, the id acted on. The call name must
// come first and hold no space, because TeamFakeRun::run cuts the line at its first space to look
// up a scripted failure: "agent.rename g1 a2" is looked up as "agent.rename".
QString line(const char *call, const QString &groupId, const QString &id = {})
{
    QString text = QString::fromLatin1(call) + QLatin1Char(' ') + groupId;
    // An empty id adds no trailing space, so tasks() with an empty goalId logs just "tasks g1".
    if (!id.isEmpty())
        text += QLatin1Char(' ') + id;
    return text;
}
} // namespace

// Not a coroutine itself: it hands run a log line and an act, and returns run's task. The act
// reads the state after the delay, so the list shows changes made while the call was waiting.
QCoro::Task<APIResult<QList<GroupAgent>>> FakeTeamAPI::agents(QString groupId)
{
    // The act can run long after this function has returned and its parameters are gone, so it
    // must capture by value. It uses no member either: run holds the shared core and passes the
    // state in.
    return TeamFakeRun::run<QList<GroupAgent>>(m_core, line("agents", groupId),
                                               [=](FakeTeamState &s) { return s.agents(groupId); });
}

// The new agent has no id when the line is written, so only the group is logged.
QCoro::Task<APIResult<std::optional<GroupAgent>>> FakeTeamAPI::createAgent(QString groupId, std::optional<QString> name,
                                                                           AgentAutonomy autonomy, AgentScope scope,
                                                                           GroupAgentKind kind, bool force)
{
    // The state returns a plain agent where the interface wants an optional one. TeamFakeRun::some
    // wraps a success and passes an error on unchanged.
    return TeamFakeRun::run<std::optional<GroupAgent>>(m_core, line("agent.create", groupId), [=](FakeTeamState &s) {
        return TeamFakeRun::some(s.createAgent(groupId, name, autonomy, scope, kind, force));
    });
}

// The interface returns the agent itself here, so the state's result needs no wrapping as in
// createAgent.
QCoro::Task<APIResult<GroupAgent>> FakeTeamAPI::reroll(QString groupId, QString agentId)
{
    return TeamFakeRun::run<GroupAgent>(m_core, line("agent.reroll", groupId, agentId),
                                        [=](FakeTeamState &s) { return s.reroll(groupId, agentId); });
}

// The new name goes to the state but stays out of the log line. A failure scripted under
// "agent.rename" returns before the act, so the old name is kept.
QCoro::Task<APIResult<Done>> FakeTeamAPI::rename(QString groupId, QString agentId, QString name, bool force)
{
    return TeamFakeRun::run<Done>(m_core, line("agent.rename", groupId, agentId),
                                  [=](FakeTeamState &s) { return s.rename(groupId, agentId, name, force); });
}

QCoro::Task<APIResult<Done>> FakeTeamAPI::setAutonomy(QString groupId, QString agentId, AgentAutonomy autonomy)
{
    // The level is added as one more word, as in "agent.autonomy g1 a2" and then the raw value.
    // The failure lookup is unaffected, since it takes the first word only.
    return TeamFakeRun::run<Done>(m_core,
                                  line("agent.autonomy", groupId, agentId) + QLatin1Char(' ') + autonomy.rawValue(),
                                  [=](FakeTeamState &s) { return s.setAutonomy(groupId, agentId, autonomy); });
}

// Unlike setAutonomy, the chosen value is not logged, so it can be checked only through the state.
QCoro::Task<APIResult<Done>> FakeTeamAPI::setFloor(QString groupId, QString agentId, AgentFloor floor)
{
    return TeamFakeRun::run<Done>(m_core, line("agent.floor", groupId, agentId),
                                  [=](FakeTeamState &s) { return s.setFloor(groupId, agentId, floor); });
}

QCoro::Task<APIResult<Done>> FakeTeamAPI::pause(QString groupId, QString agentId)
{
    return TeamFakeRun::run<Done>(m_core, line("agent.pause", groupId, agentId),
                                  [=](FakeTeamState &s) { return s.pause(groupId, agentId); });
}

QCoro::Task<APIResult<Done>> FakeTeamAPI::resume(QString groupId, QString agentId)
{
    return TeamFakeRun::run<Done>(m_core, line("agent.resume", groupId, agentId),
                                  [=](FakeTeamState &s) { return s.resume(groupId, agentId); });
}

// Logged as "agent.delete", not under the method's name, so a scripted failure must use that word
// to reach this call.
QCoro::Task<APIResult<Done>> FakeTeamAPI::removeAgent(QString groupId, QString agentId)
{
    return TeamFakeRun::run<Done>(m_core, line("agent.delete", groupId, agentId),
                                  [=](FakeTeamState &s) { return s.removeAgent(groupId, agentId); });
}

QCoro::Task<APIResult<QList<GroupTask>>> FakeTeamAPI::tasks(QString groupId, QString goalId)
{
    return TeamFakeRun::run<QList<GroupTask>>(m_core, line("tasks", groupId, goalId),
                                              [=](FakeTeamState &s) { return s.tasks(groupId, goalId); });
}

// The line carries the goal's id, as the task has none yet. The draft is copied into the act and
// nothing from it is logged.
QCoro::Task<APIResult<std::optional<GroupTask>>> FakeTeamAPI::createTask(QString groupId, QString goalId,
                                                                         GroupTaskDraft draft)
{
    return TeamFakeRun::run<std::optional<GroupTask>>(
        m_core, line("task.create", groupId, goalId),
        [=](FakeTeamState &s) { return TeamFakeRun::some(s.createTask(groupId, goalId, draft)); });
}

QCoro::Task<APIResult<Done>> FakeTeamAPI::accept(QString groupId, QString taskId)
{
    return TeamFakeRun::run<Done>(m_core, line("task.accept", groupId, taskId),
                                  [=](FakeTeamState &s) { return s.accept(groupId, taskId); });
}

// The reason reaches the state alone; the log shows only which task was declined.
QCoro::Task<APIResult<Done>> FakeTeamAPI::decline(QString groupId, QString taskId, QString reason)
{
    return TeamFakeRun::run<Done>(m_core, line("task.decline", groupId, taskId),
                                  [=](FakeTeamState &s) { return s.decline(groupId, taskId, reason); });
}

// The log word is "task.done", which is also the key for a scripted failure.
QCoro::Task<APIResult<Done>> FakeTeamAPI::markDone(QString groupId, QString taskId)
{
    return TeamFakeRun::run<Done>(m_core, line("task.done", groupId, taskId),
                                  [=](FakeTeamState &s) { return s.markDone(groupId, taskId); });
}

QCoro::Task<APIResult<Done>> FakeTeamAPI::comment(QString groupId, QString taskId, QString text)
{
    return TeamFakeRun::run<Done>(m_core, line("task.comment", groupId, taskId),
                                  [=](FakeTeamState &s) { return s.comment(groupId, taskId, text); });
}

QCoro::Task<APIResult<Done>> FakeTeamAPI::reassign(QString groupId, QString taskId, QString assignee)
{
    return TeamFakeRun::run<Done>(m_core, line("task.reassign", groupId, taskId),
                                  [=](FakeTeamState &s) { return s.reassign(groupId, taskId, assignee); });
}

// The date is passed on as the text it came in, with no parsing here, and is left out of the line.
QCoro::Task<APIResult<Done>> FakeTeamAPI::redate(QString groupId, QString taskId, QString due)
{
    return TeamFakeRun::run<Done>(m_core, line("task.redate", groupId, taskId),
                                  [=](FakeTeamState &s) { return s.redate(groupId, taskId, due); });
}

// Both optionals reach the state as given, so an unset one stays distinct from an empty text. The
// line does not tell which of them was set.
QCoro::Task<APIResult<Done>> FakeTeamAPI::edit(QString groupId, QString taskId, std::optional<QString> title,
                                               std::optional<QString> details)
{
    return TeamFakeRun::run<Done>(m_core, line("task.edit", groupId, taskId),
                                  [=](FakeTeamState &s) { return s.edit(groupId, taskId, title, details); });
}
