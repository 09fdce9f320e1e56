#pragma once
#include "base/Clock.h"
#include "demo/FakeTeamState.h"
#include "groups/TeamAPI.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <memory>

// The demo team service: answers every team call in memory from a
// FakeTeamState, with a call log, scripted failures and a delay. Every call
// takes the same steps: its log line, the delay, a scripted failure under its
// call name (the first word of its log line), then its act, whole.
//
// Nothing in the application makes one; tests and screenshot runs do. A call
// still waiting out its delay finishes even when the service is dropped.
class FakeTeamAPI : public TeamAPI
{
public:
    FakeTeamAPI(QString meId, QString meName, bool seeded, Clock *clock = nullptr);

    // The state behind it, for the support operations (no log, no delay).
    FakeTeamState &state() { return m_core->state; }
    const FakeTeamState &state() const { return m_core->state; }

    QStringList calls() const { return m_core->calls; }
    QStringList postedTexts() const { return m_core->state.postedTexts(); }
    QStringList reports() const { return m_core->state.reports(); }
    QStringList zones() const { return m_core->state.zones(); }
    double delay() const { return m_core->delay; }
    void setDelay(double seconds) { m_core->delay = seconds; }
    // The next call named `call` fails with `error`, first in first out.
    void fail(const QString &call, const APIError &error);

    QCoro::Task<APIResult<QList<TeamGroup>>> groups() override;
    QCoro::Task<APIResult<std::optional<TeamGroup>>> createGroup(QString name, QString description) override;
    QCoro::Task<APIResult<GroupPage>> page(QString groupId) override;
    QCoro::Task<APIResult<InviteResult>> invite(QString groupId, QString name, QString email, GroupRole role) override;
    QCoro::Task<APIResult<Done>> setRole(QString groupId, QString personId, GroupRole role) override;
    QCoro::Task<APIResult<Done>> removePerson(QString groupId, QString personId) override;
    QCoro::Task<APIResult<Done>> leave(QString groupId) override;
    QCoro::Task<APIResult<MessagesPage>> messages(QString groupId, int limit, std::optional<QString> after) override;
    QCoro::Task<APIResult<std::optional<TeamMessage>>> post(QString groupId, QString text) override;
    QCoro::Task<APIResult<Done>> markRead(QString groupId, QString cursor) override;
    QCoro::Task<APIResult<Done>> report(QString groupId, QString messageId, ReportReason reason) override;
    QCoro::Task<APIResult<Done>> removeMessage(QString groupId, QString messageId) override;
    QCoro::Task<APIResult<Done>> block(QString personId) override;
    QCoro::Task<APIResult<Done>> unblock(QString personId) override;
    QCoro::Task<APIResult<QList<BlockedPerson>>> blocked() override;
    QCoro::Task<APIResult<Done>> reportTimeZone(QString zoneId) override;

    using GroupAgentsAPI::createAgent;
    using GroupAgentsAPI::rename;
    QCoro::Task<APIResult<QList<GroupAgent>>> agents(QString groupId) override;
    QCoro::Task<APIResult<std::optional<GroupAgent>>> createAgent(QString groupId, std::optional<QString> name,
                                                                  AgentAutonomy autonomy, AgentScope scope,
                                                                  GroupAgentKind kind, bool force) override;
    QCoro::Task<APIResult<GroupAgent>> reroll(QString groupId, QString agentId) override;
    QCoro::Task<APIResult<Done>> rename(QString groupId, QString agentId, QString name, bool force) override;
    QCoro::Task<APIResult<Done>> setAutonomy(QString groupId, QString agentId, AgentAutonomy autonomy) override;
    QCoro::Task<APIResult<Done>> setFloor(QString groupId, QString agentId, AgentFloor floor) override;
    QCoro::Task<APIResult<Done>> pause(QString groupId, QString agentId) override;
    QCoro::Task<APIResult<Done>> resume(QString groupId, QString agentId) override;
    QCoro::Task<APIResult<Done>> removeAgent(QString groupId, QString agentId) override;
    QCoro::Task<APIResult<QList<GroupTask>>> tasks(QString groupId, QString goalId) override;
    QCoro::Task<APIResult<std::optional<GroupTask>>> createTask(QString groupId, QString goalId,
                                                                GroupTaskDraft draft) override;
    QCoro::Task<APIResult<Done>> accept(QString groupId, QString taskId) override;
    QCoro::Task<APIResult<Done>> decline(QString groupId, QString taskId, QString reason) override;
    QCoro::Task<APIResult<Done>> markDone(QString groupId, QString taskId) override;
    QCoro::Task<APIResult<Done>> comment(QString groupId, QString taskId, QString text) override;
    QCoro::Task<APIResult<Done>> reassign(QString groupId, QString taskId, QString assignee) override;
    QCoro::Task<APIResult<Done>> redate(QString groupId, QString taskId, QString due) override;
    QCoro::Task<APIResult<Done>> edit(QString groupId, QString taskId, std::optional<QString> title,
                                      std::optional<QString> details) override;

    // Shared with the calls in flight, so a dropped service does not strand them.
    struct Core
    {
        FakeTeamState state;
        QStringList calls;
        QHash<QString, QList<APIError>> failures;
        double delay = 0;
        QPointer<Clock> clock;

        std::optional<APIError> takeFailure(const QString &call);
    };

private:
    std::shared_ptr<Core> m_core;
};
