#pragma once
#include "base/JSONValue.h"
#include "groups/TeamAPI.h"
#include "net/APIResult.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// The team service over HTTP, on a network manager of its own: its own
// time-outs (12 s for GET, 20 s otherwise), no hedging, no ordered writes, no
// entity tags, and its own error body {"code", "reason", "error"} where 503
// means the group is busy.
//
// Every operation checks its identifiers (and, for tasks, its texts) before it
// builds a request; a failed check sends nothing. Operations touch nothing of
// this object after their first suspension, and each in-flight request keeps
// the network manager alive, so dropping the object mid-call is safe.
class LiveTeamAPI : public TeamAPI
{
public:
    // The signed-in person's bearer token, read afresh for every request; empty
    // when nobody is signed in.
    using TokenSource = std::function<QString()>;

    // Without a manager of the caller's, one of its own: no cache, no cookies kept.
    LiveTeamAPI(QUrl baseURL, TokenSource token, QNetworkAccessManager *session = nullptr);

    const QUrl &baseURL() const { return m_baseURL; }
    bool hasToken() const;

    // One request ready to send: the request, its method and its body bytes.
    struct Request
    {
        QNetworkRequest request;
        QByteArray method;
        QByteArray body; // empty without a body
    };
    APIResult<Request> request(const QString &path, const QByteArray &method) const;
    APIResult<Request> request(const QString &path, const QByteArray &method, const JSONValue::Object &body) const;
    // The reply as JSON (null when the body is not JSON), or the mapped error.
    QCoro::Task<APIResult<JSONValue>> send(Request request) const;
    // The error of a reply outside 200 to 299.
    static APIError error(const JSONValue &body, int status);

    static std::optional<APIError> checkGroup(const QString &id);
    static std::optional<APIError> checkPerson(const QString &id);
    static std::optional<APIError> checkMessage(const QString &id);
    // Helper and task ids (by pattern) and goal ids: "bad-id", the thing is gone.
    static std::optional<APIError> checkId(const QString &id, const QString &pattern);
    static std::optional<APIError> checkGoalId(const QString &id);
    static bool isGroupId(const QString &text);

    // Groups, people, chat, blocks.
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

    // Helpers and tasks.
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

    static constexpr int getTimeoutMs = 12'000;
    static constexpr int writeTimeoutMs = 20'000;

private:
    // Checks nothing further, builds, sends and gives the reply, for the
    // operations that only need to know that the service took the call.
    QCoro::Task<APIResult<Done>> call(QString path, QByteArray method, std::optional<JSONValue::Object> body);
    QCoro::Task<APIResult<JSONValue>> fetch(QString path, QByteArray method, std::optional<JSONValue::Object> body);

    static QCoro::Task<APIResult<JSONValue>> exchange(std::shared_ptr<QNetworkAccessManager> manager, Request request);

    QUrl m_baseURL;
    TokenSource m_token;
    std::shared_ptr<QNetworkAccessManager> m_manager;
};
