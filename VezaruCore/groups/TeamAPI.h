#pragma once
#include "groups/GroupAgent.h"
#include "groups/GroupPage.h"
#include "groups/GroupRole.h"
#include "groups/GroupTask.h"
#include "groups/GroupTaskDraft.h"
#include "groups/TeamGroup.h"
#include "groups/TeamMessage.h"
#include "groups/TeamPeople.h"
#include "net/APIResult.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The helper and task operations of the team service. Every operation gives
// its value or fails with one APIError. An implementation that does not serve
// helpers keeps these defaults, which fail at once with "unavailable".
//
// A create whose answer came back without a readable record gives none: the
// service took it, and the next load shows it. Calling again would make a
// second one.
class GroupAgentsAPI
{
public:
    virtual ~GroupAgentsAPI() = default;

    virtual QCoro::Task<APIResult<QList<GroupAgent>>> agents(QString groupId);
    virtual QCoro::Task<APIResult<std::optional<GroupAgent>>> createAgent(QString groupId, std::optional<QString> name,
                                                                          AgentAutonomy autonomy, AgentScope scope,
                                                                          GroupAgentKind kind, bool force);
    virtual QCoro::Task<APIResult<GroupAgent>> reroll(QString groupId, QString agentId);
    virtual QCoro::Task<APIResult<Done>> rename(QString groupId, QString agentId, QString name, bool force);
    virtual QCoro::Task<APIResult<Done>> setAutonomy(QString groupId, QString agentId, AgentAutonomy autonomy);
    virtual QCoro::Task<APIResult<Done>> setFloor(QString groupId, QString agentId, AgentFloor floor);
    virtual QCoro::Task<APIResult<Done>> pause(QString groupId, QString agentId);
    virtual QCoro::Task<APIResult<Done>> resume(QString groupId, QString agentId);
    virtual QCoro::Task<APIResult<Done>> removeAgent(QString groupId, QString agentId);

    virtual QCoro::Task<APIResult<QList<GroupTask>>> tasks(QString groupId, QString goalId);
    virtual QCoro::Task<APIResult<std::optional<GroupTask>>> createTask(QString groupId, QString goalId,
                                                                        GroupTaskDraft draft);
    virtual QCoro::Task<APIResult<Done>> accept(QString groupId, QString taskId);
    virtual QCoro::Task<APIResult<Done>> decline(QString groupId, QString taskId, QString reason);
    virtual QCoro::Task<APIResult<Done>> markDone(QString groupId, QString taskId);
    virtual QCoro::Task<APIResult<Done>> comment(QString groupId, QString taskId, QString text);
    virtual QCoro::Task<APIResult<Done>> reassign(QString groupId, QString taskId, QString assignee);
    virtual QCoro::Task<APIResult<Done>> redate(QString groupId, QString taskId, QString due);
    // A title or details left out stay as they are.
    virtual QCoro::Task<APIResult<Done>> edit(QString groupId, QString taskId, std::optional<QString> title,
                                              std::optional<QString> details);

    // Shorter forms: a blank helper without force; a rename without force.
    QCoro::Task<APIResult<std::optional<GroupAgent>>> createAgent(QString groupId, std::optional<QString> name,
                                                                  AgentAutonomy autonomy, AgentScope scope)
    {
        return createAgent(std::move(groupId), std::move(name), autonomy, std::move(scope), GroupAgentKind::blank,
                           false);
    }
    QCoro::Task<APIResult<Done>> rename(QString groupId, QString agentId, QString name)
    {
        return rename(std::move(groupId), std::move(agentId), std::move(name), false);
    }

    // The failure of every operation an implementation does not serve.
    static APIError unavailable();
};

// The team service: groups, their people and chat, blocks, and (inherited)
// helpers and tasks.
class TeamAPI : public GroupAgentsAPI
{
public:
    virtual QCoro::Task<APIResult<QList<TeamGroup>>> groups() = 0;
    virtual QCoro::Task<APIResult<std::optional<TeamGroup>>> createGroup(QString name, QString description) = 0;
    virtual QCoro::Task<APIResult<GroupPage>> page(QString groupId) = 0;
    virtual QCoro::Task<APIResult<InviteResult>> invite(QString groupId, QString name, QString email, GroupRole role)
        = 0;
    virtual QCoro::Task<APIResult<Done>> setRole(QString groupId, QString personId, GroupRole role) = 0;
    virtual QCoro::Task<APIResult<Done>> removePerson(QString groupId, QString personId) = 0;
    virtual QCoro::Task<APIResult<Done>> leave(QString groupId) = 0;
    virtual QCoro::Task<APIResult<MessagesPage>> messages(QString groupId, int limit, std::optional<QString> after) = 0;
    virtual QCoro::Task<APIResult<std::optional<TeamMessage>>> post(QString groupId, QString text) = 0;
    virtual QCoro::Task<APIResult<Done>> markRead(QString groupId, QString cursor) = 0;
    virtual QCoro::Task<APIResult<Done>> report(QString groupId, QString messageId, ReportReason reason) = 0;
    virtual QCoro::Task<APIResult<Done>> removeMessage(QString groupId, QString messageId) = 0;
    virtual QCoro::Task<APIResult<Done>> block(QString personId) = 0;
    virtual QCoro::Task<APIResult<Done>> unblock(QString personId) = 0;
    virtual QCoro::Task<APIResult<QList<BlockedPerson>>> blocked() = 0;
    virtual QCoro::Task<APIResult<Done>> reportTimeZone(QString zoneId) = 0;
};
