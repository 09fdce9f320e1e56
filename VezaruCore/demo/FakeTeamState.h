#pragma once
#include "groups/GroupAgent.h"
#include "groups/GroupPage.h"
#include "groups/GroupTask.h"
#include "groups/GroupTaskDraft.h"
#include "groups/TeamMessage.h"
#include "groups/TeamPeople.h"
#include "net/APIResult.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// An in-memory team service: groups, people, chat, blocks, helpers and goal
// tasks, with the live service's rights, limits, reason codes and sentences.
// Every operation acts at once and whole; a refused one changes nothing.
// The demo team service and the local stand-in both answer from it.
//
// One state is one person's view of a world of rooms that other people's
// states may share: each sees the rooms they hold a seat in, with their own
// role and read position, and writes as themselves.
class FakeTeamState
{
public:
    // A person's place in a room.
    struct Seat
    {
        GroupRole role;
        qint64 readTo = 0; // the highest cursor they marked read
    };

    struct Room
    {
        TeamGroup group; // role: the viewer's; member and unread counts are worked out when read
        QList<TeamMember> members;
        QList<TeamMessage> log; // oldest first
        QList<GroupGoal> goals;
        qint64 readTo = 0; // the viewer's, as their seat holds it
        QMap<QString, Seat> seats; // by person id: who sees the room
    };

    // Helpers and goal tasks per group; both take their numbers from `next`.
    struct AgentStore
    {
        QMap<QString, QList<GroupAgent>> agents;
        QMap<QString, QList<GroupTask>> tasks; // a task's `goal` names its goal
        bool enabled = true;
        qint64 next = 256;
    };

    // Everything the people of one service share.
    struct World
    {
        QMap<QString, Room> rooms;
        QStringList order;
        AgentStore store;
        qint64 counter = 0;
        qint64 cursorCounter = 0;
        qint64 seeded = 0;
        // Who an e-mail address belongs to among the people with a state of
        // their own: an invitation seats them instead of making someone new.
        std::function<std::optional<TeamMember>(const QString &email)> known;
    };

    using Now = std::function<QDateTime()>;

    // `seeded`: start with the sample groups, helpers and tasks, in a world of its own.
    FakeTeamState(QString meId, QString meName, bool seeded, Now now = {});
    // Another person's view of `world`.
    FakeTeamState(std::shared_ptr<World> world, QString meId, QString meName, Now now = {});

    const std::shared_ptr<World> &world() const { return m_world; }

    const QString &meId() const { return m_meId; }
    const QString &meName() const { return m_meName; }
    QDateTime now() const;

    // What the signed-in person may do with a role; rights below follow it.
    static GroupAbilities abilities(GroupRole role);

    // Support for demos and tests: no checks.
    APIResult<Room> room(const QString &groupId) const;
    const QStringList &order() const { return m_world->order; }
    // Replaces a room with the same id; the id is listed once.
    void addRoom(const QString &id, const QString &name, const QString &description, GroupRole role,
                 std::optional<QList<TeamMember>> members = std::nullopt);
    // Seats `member` in a room, as a member others see and, for a person with a
    // state of their own, a room they see.
    void seat(const QString &groupId, const TeamMember &member);
    // The signed-in person leaves every room at once (their account is gone);
    // a room nobody else sees goes with them.
    void leaveEverywhere();
    // Another member's message. Stored only in a group that has a room.
    TeamMessage addMessage(const QString &groupId, const QString &authorId, const QString &authorName,
                           const QString &text, const QDateTime &date);
    TeamMessage addAgentMessage(const QString &groupId, const AgentMark &agent, const QString &text, bool untrusted,
                                const QDateTime &date);
    int messageCount(const QString &groupId) const;
    qint64 unreadCount(const QString &groupId) const;
    const QStringList &postedTexts() const { return m_postedTexts; }
    const QStringList &reports() const { return m_reports; }
    const QStringList &zones() const { return m_zones; }
    qint64 counter() const { return m_world->counter; }
    qint64 cursorCounter() const { return m_world->cursorCounter; }
    const AgentStore &agentStore() const { return m_world->store; }
    void setAgentsEnabled(bool enabled) { m_world->store.enabled = enabled; }
    void setMyRole(const QString &groupId, GroupRole role);
    void addGoal(const QString &groupId, const QString &id, const QString &title, const QString &due);
    GroupAgent addAgent(const QString &groupId, const QString &name, AgentAutonomy autonomy, bool paused,
                        const std::optional<QString> &shape = std::nullopt,
                        const std::optional<QString> &colour = std::nullopt);
    GroupTask addTask(const QString &groupId, const QString &goalId, const QString &title, const QString &assignee,
                      const QString &due, GroupTaskState state);

    // Groups, people, chat and blocks.
    APIResult<QList<TeamGroup>> groups() const;
    APIResult<TeamGroup> createGroup(const QString &name, const QString &description);
    APIResult<GroupPage> page(const QString &groupId) const;
    APIResult<InviteResult> invite(const QString &groupId, const QString &name, const QString &email, GroupRole role);
    APIResult<Done> setRole(const QString &groupId, const QString &personId, GroupRole role);
    APIResult<Done> removePerson(const QString &groupId, const QString &personId);
    APIResult<Done> leave(const QString &groupId);
    APIResult<MessagesPage> messages(const QString &groupId, const std::optional<QString> &after, int limit) const;
    APIResult<TeamMessage> post(const QString &groupId, const QString &text);
    APIResult<Done> markRead(const QString &groupId, const QString &cursor);
    APIResult<Done> report(const QString &groupId, const QString &messageId, ReportReason reason);
    APIResult<Done> removeMessage(const QString &groupId, const QString &messageId);
    APIResult<Done> block(const QString &personId);
    APIResult<Done> unblock(const QString &personId);
    APIResult<QList<BlockedPerson>> blocked() const;
    APIResult<Done> reportTimeZone(const QString &zoneId);

    // Helpers and tasks.
    APIResult<QList<GroupAgent>> agents(const QString &groupId) const;
    APIResult<GroupAgent> createAgent(const QString &groupId, const std::optional<QString> &name,
                                      AgentAutonomy autonomy, const AgentScope &scope, GroupAgentKind kind, bool force);
    APIResult<GroupAgent> reroll(const QString &groupId, const QString &agentId);
    APIResult<Done> rename(const QString &groupId, const QString &agentId, const QString &name, bool force);
    APIResult<Done> setAutonomy(const QString &groupId, const QString &agentId, AgentAutonomy autonomy);
    APIResult<Done> setFloor(const QString &groupId, const QString &agentId, const AgentFloor &floor);
    APIResult<Done> pause(const QString &groupId, const QString &agentId);
    APIResult<Done> resume(const QString &groupId, const QString &agentId);
    APIResult<Done> removeAgent(const QString &groupId, const QString &agentId);
    APIResult<QList<GroupTask>> tasks(const QString &groupId, const QString &goalId) const;
    APIResult<GroupTask> createTask(const QString &groupId, const QString &goalId, const GroupTaskDraft &draft);
    APIResult<Done> accept(const QString &groupId, const QString &taskId);
    APIResult<Done> decline(const QString &groupId, const QString &taskId, const QString &reason);
    APIResult<Done> markDone(const QString &groupId, const QString &taskId);
    APIResult<Done> comment(const QString &groupId, const QString &taskId, const QString &text);
    APIResult<Done> reassign(const QString &groupId, const QString &taskId, const QString &assignee);
    APIResult<Done> redate(const QString &groupId, const QString &taskId, const QString &due);
    APIResult<Done> edit(const QString &groupId, const QString &taskId, const std::optional<QString> &title,
                         const std::optional<QString> &details);

    // A cursor as a number: an optional sign and digits; anything else is 0.
    static qint64 cursorNumber(const QString &cursor);
    // The day `days` from today in the local zone, "yyyy-MM-dd".
    static QString dayFromToday(int days, const QDateTime &now);

    static inline const QString notFound = QStringLiteral("Not found.");
    static inline const QString forbidden = QStringLiteral("You cannot do that in this group.");
    // A refusal as the service words it: a reason word and a sentence.
    static APIError refused(const char *reason, const QString &message);

private:
    struct Look
    {
        QString name;
        QString shape;
        QString colour;
    };

    void seedRooms();
    void seedAgents();
    qint64 unreadIn(const Room &room) const;
    TeamMessage nextMessage();
    // The room of a group the signed-in person is in, else "http404".
    std::optional<APIError> lookup(const QString &groupId) const;
    std::optional<APIError> requireOwner(const QString &groupId, bool managerToo) const;
    std::optional<APIError> requireAssignee(const QString &groupId, const QString &taskId) const;
    qsizetype agentIndex(const QString &groupId, const QString &agentId) const;
    qsizetype taskIndex(const QString &groupId, const QString &taskId) const;
    // The index of a task that an owner or manager changes; a refusal otherwise.
    APIResult<qsizetype> managedTask(const QString &groupId, const QString &taskId) const;
    bool isAssignable(const QString &groupId, const QString &personId) const;
    std::optional<APIError> checkName(const QString &groupId, const std::optional<QString> &except, const QString &name,
                                      bool force) const;
    Look defaultLook(const QString &groupId, const GroupAgent *previous) const;
    QString nextId(QChar prefix);
    void addEvent(const QString &groupId, qsizetype index, const QString &kind, const QString &text = {});
    GroupAgent shown(const QString &groupId, GroupAgent agent) const;
    GroupTask shown(const QString &groupId, GroupTask task) const;
    GroupRole roleIn(const QString &groupId) const;
    // The room as the signed-in person sees it: their role and read position.
    Room viewed(const Room &room) const;

    QString m_meId;
    QString m_meName;
    Now m_now;
    std::shared_ptr<World> m_world;
    QStringList m_postedTexts;
    QStringList m_reports;
    QList<BlockedPerson> m_blockedList;
    QStringList m_zones;
};
