#pragma once
#include "groups/GroupLoad.h"
#include "groups/TeamAPI.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// What one group's Helpers and Tasks tabs show: its helpers, the task lists
// of its goals, the person's role and id there, and the busy keys of the
// changes still on their way. One per open group page; nothing caches it.
//
// Changes show at once and are taken back on refusal, but only where the
// stored copy still holds what the change made of it, so a reload that landed
// meanwhile wins. One busy key per helper, task or new item refuses a second
// change of the same thing. Main thread only; nothing here throws.
class GroupAgentsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    Q_PROPERTY(GroupRole role READ role WRITE setRole NOTIFY roleChanged)
    Q_PROPERTY(QString meId READ meId WRITE setMeId NOTIFY meIdChanged)
    Q_PROPERTY(QList<GroupAgent> agents READ agents NOTIFY agentsChanged)
    Q_PROPERTY(GroupLoad agentsState READ agentsState NOTIFY agentsStateChanged)
    Q_PROPERTY(bool unavailable READ unavailable NOTIFY unavailableChanged)
    Q_PROPERTY(bool isOwner READ isOwner NOTIFY roleChanged)
    Q_PROPERTY(bool canAssign READ canAssign NOTIFY roleChanged)
    Q_PROPERTY(int unreadableCount READ unreadableCount NOTIFY agentsChanged)

public:
    using Load = GroupLoad;
    using TaskLists = QMap<QString, QList<GroupTask>>;
    using TaskLoads = QMap<QString, GroupLoad>;

    // How adding or renaming a helper ended.
    struct AgentChange
    {
        enum Kind { done, nameConflict, failed };
        Kind kind = done;
        QString text;

        static AgentChange makeDone() { return {}; }
        static AgentChange makeNameConflict(const QString &text) { return {nameConflict, text}; }
        static AgentChange makeFailed(const QString &text) { return {failed, text}; }
        // The sentence of a conflict or failure; none when done.
        std::optional<QString> sentence() const;
        bool operator==(const AgentChange &) const = default;
    };

    static inline const QString newAgentKey = QStringLiteral("new-agent");
    static inline const QString newTaskKey = QStringLiteral("new-task");

    GroupAgentsModel(std::shared_ptr<GroupAgentsAPI> api, QString groupId, GroupRole role, QString meId,
                     QObject *parent = nullptr);

    const QString &groupId() const { return m_groupId; }
    GroupRole role() const { return m_role; }
    void setRole(GroupRole role);
    const QString &meId() const { return m_meId; }
    void setMeId(const QString &meId);
    const QList<GroupAgent> &agents() const { return m_agents; }
    GroupLoad agentsState() const { return m_agentsState; }
    bool unavailable() const { return m_unavailable; }
    const TaskLists &taskLists() const { return m_taskLists; }
    const TaskLoads &taskLoads() const { return m_taskLoads; }
    const QSet<QString> &busy() const { return m_busy; }

    QList<GroupTask> tasks(const QString &goalId) const { return m_taskLists.value(goalId); }
    GroupLoad taskLoad(const QString &goalId) const { return m_taskLoads.value(goalId); }
    // The person's open and accepted tasks across the loaded goals, by goal id.
    QList<GroupTask> myTasks() const;
    int unreadableCount() const;

    // Rights, from the role and the person's id.
    bool isOwner() const { return m_role == GroupRole::owner; }
    bool canAssign() const { return m_role == GroupRole::owner || m_role == GroupRole::manager; }
    bool isMine(const GroupTask &task) const;
    bool canAccept(const GroupTask &task) const;
    bool canDecline(const GroupTask &task) const;
    bool canMarkDone(const GroupTask &task) const;
    bool canReassign(const GroupTask &task) const;
    bool canRedate(const GroupTask &task) const;

    // Loading.
    QCoro::Task<> loadAgents();
    QCoro::Task<> loadTasks(const QString &goalId);
    QCoro::Task<> refreshTasks(const QString &goalId);

    // Helpers (owner only). The text forms give none when done.
    QCoro::Task<AgentChange> add(std::optional<QString> name, AgentAutonomy autonomy, AgentScope scope,
                                 GroupAgentKind kind, bool force);
    QCoro::Task<std::optional<QString>> add(std::optional<QString> name, AgentAutonomy autonomy, AgentScope scope,
                                            GroupAgentKind kind);
    QCoro::Task<std::optional<QString>> reroll(const GroupAgent &agent);
    QCoro::Task<AgentChange> rename(const GroupAgent &agent, const QString &name, bool force);
    QCoro::Task<std::optional<QString>> rename(const GroupAgent &agent, const QString &name);
    QCoro::Task<std::optional<QString>> setAutonomy(const GroupAgent &agent, AgentAutonomy autonomy);
    QCoro::Task<std::optional<QString>> setFloor(const GroupAgent &agent, AgentFloor floor);
    QCoro::Task<std::optional<QString>> pause(const GroupAgent &agent);
    QCoro::Task<std::optional<QString>> resume(const GroupAgent &agent);
    QCoro::Task<std::optional<QString>> remove(const GroupAgent &agent);

    // Tasks. None when the service took the change, else the sentence to show.
    QCoro::Task<std::optional<QString>> createTask(const QString &goalId, const GroupTaskDraft &draft);
    QCoro::Task<std::optional<QString>> accept(const GroupTask &task);
    QCoro::Task<std::optional<QString>> decline(const GroupTask &task, const QString &reason);
    QCoro::Task<std::optional<QString>> markDone(const GroupTask &task);
    QCoro::Task<std::optional<QString>> comment(const GroupTask &task, const QString &text);
    QCoro::Task<std::optional<QString>> reassign(const GroupTask &task, const QString &personId);
    QCoro::Task<std::optional<QString>> redate(const GroupTask &task, const QString &due);
    QCoro::Task<std::optional<QString>> edit(const GroupTask &task, std::optional<QString> title,
                                             std::optional<QString> details);

Q_SIGNALS:
    void roleChanged();
    void meIdChanged();
    void agentsChanged();
    void agentsStateChanged();
    void unavailableChanged();
    void taskListsChanged();
    void taskLoadsChanged();

private:
    using Self = QPointer<GroupAgentsModel>;
    using Api = std::shared_ptr<GroupAgentsAPI>;
    // One call of the service that only says whether it took a change.
    using Call = std::function<QCoro::Task<APIResult<Done>>(Api)>;
    using AgentEdit = std::function<void(GroupAgent &)>;
    using TaskEdit = std::function<void(GroupTask &)>;

    static QCoro::Task<> loadAgentsIn(Self self);
    static QCoro::Task<> loadTasksIn(Self self, QString goalId, bool quiet);
    static QCoro::Task<AgentChange> addIn(Self self, std::optional<QString> name, AgentAutonomy autonomy,
                                          AgentScope scope, GroupAgentKind kind, bool force);
    static QCoro::Task<std::optional<QString>> rerollIn(Self self, GroupAgent agent);
    static QCoro::Task<AgentChange> changeAgent(Self self, GroupAgent agent, std::optional<QString> problem,
                                                AgentEdit edit, Call call, bool clashes);
    static QCoro::Task<std::optional<QString>> removeIn(Self self, GroupAgent agent);
    static QCoro::Task<std::optional<QString>> createTaskIn(Self self, QString goalId, GroupTaskDraft draft);
    static QCoro::Task<std::optional<QString>> runTaskChange(Self self, GroupTask task, TaskEdit edit, Call call);
    static QCoro::Task<std::optional<QString>> commentIn(Self self, GroupTask task, QString text);

    // Takes the key, or says it is taken.
    bool takeBusy(const QString &key);
    void setAgents(QList<GroupAgent> agents);
    void setAgentsState(const GroupLoad &state);
    void setUnavailable(bool unavailable);
    void setTaskList(const QString &goalId, QList<GroupTask> tasks);
    void setTaskLoad(const QString &goalId, const GroupLoad &state);

    Api m_api;
    QString m_groupId;
    GroupRole m_role;
    QString m_meId;
    QList<GroupAgent> m_agents;
    GroupLoad m_agentsState;
    bool m_unavailable = false;
    TaskLists m_taskLists;
    TaskLoads m_taskLoads;
    QSet<QString> m_busy;
};
