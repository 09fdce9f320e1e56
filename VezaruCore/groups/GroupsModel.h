#pragma once
#include "base/CancelToken.h"
#include "groups/CreatedGroup.h"
#include "groups/GroupLoad.h"
#include "groups/GroupOutcome.h"
#include "groups/GroupPage.h"
#include "groups/InviteDraft.h"
#include "groups/TeamAPI.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class BlockedListModel;
class Clock;
class GroupAgentsModel;
class GroupChatListModel;
class GroupHelpersArea;
class GroupListModel;
class GroupMembersListModel;
class QSettings;

// How the application sets up the groups model.
struct GroupsModelOptions
{
    bool forceAvailable = false;
    double pollInterval = 5; // seconds
    double listInterval = 30; // seconds
    bool reportsTimeZone = true;
    // The current time-zone id; none: the clock's zone.
    std::function<QString()> zone;
};

// The one state object behind every group screen: the person's groups, the
// open group's page and chat, the outbox of chat messages on their way,
// the people the person blocked, and the load state of each.
//
// Two loops run on the injected clock: the list every `listInterval` while
// the app is active and groups are available, and the open chat every
// `pollInterval` while its page is also on screen. Neither backs off.
// Answers that arrive after the selection changed are dropped (`generation`),
// and so is every answer that arrives after a sign-out (`reset`).
// Main thread only; nothing here throws.
class GroupsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<TeamGroup> groups READ groups NOTIFY groupsChanged)
    Q_PROPERTY(GroupLoad listState READ listState NOTIFY listStateChanged)
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(bool signedOut READ signedOut NOTIFY signedOutChanged)
    Q_PROPERTY(QString selectedId READ selectedIdText NOTIFY selectedIdChanged)
    Q_PROPERTY(bool hasPage READ hasPage NOTIFY pageChanged)
    Q_PROPERTY(GroupLoad pageState READ pageState NOTIFY pageStateChanged)
    Q_PROPERTY(QList<TeamMessage> messages READ messages NOTIFY messagesChanged)
    Q_PROPERTY(GroupLoad chatState READ chatState NOTIFY chatStateChanged)
    Q_PROPERTY(bool showCreate READ showCreate WRITE setShowCreate NOTIFY showCreateChanged)
    Q_PROPERTY(bool showInvite READ showInvite WRITE setShowInvite NOTIFY showInviteChanged)
    Q_PROPERTY(QString pendingOpen READ pendingOpenText NOTIFY pendingOpenChanged)
    Q_PROPERTY(QList<BlockedPerson> blocked READ blocked NOTIFY blockedChanged)
    Q_PROPERTY(GroupLoad blockedState READ blockedState NOTIFY blockedStateChanged)
    Q_PROPERTY(qint64 totalUnread READ totalUnread NOTIFY groupsChanged)
    Q_PROPERTY(bool canWrite READ canWrite NOTIFY canWriteChanged)
    // ---- what the views read: list models kept for the model's life, and load states
    Q_PROPERTY(GroupListModel *groupList READ groupList CONSTANT)
    Q_PROPERTY(GroupMembersListModel *memberList READ memberList CONSTANT)
    Q_PROPERTY(GroupChatListModel *chat READ chat CONSTANT)
    Q_PROPERTY(BlockedListModel *blockedList READ blockedList CONSTANT)
    // The open group's helpers and tasks (GroupHelpersArea).
    Q_PROPERTY(GroupHelpersArea *helpers READ helpers CONSTANT)
    Q_PROPERTY(LoadState listLoad READ listLoad NOTIFY listStateChanged)
    Q_PROPERTY(QString listProblem READ listProblem NOTIFY listStateChanged)
    Q_PROPERTY(LoadState pageLoad READ pageLoad NOTIFY pageStateChanged)
    Q_PROPERTY(QString pageProblem READ pageProblem NOTIFY pageStateChanged)
    Q_PROPERTY(LoadState chatLoad READ chatLoad NOTIFY chatStateChanged)
    Q_PROPERTY(QString chatProblem READ chatProblem NOTIFY chatStateChanged)
    Q_PROPERTY(LoadState blockedLoad READ blockedLoad NOTIFY blockedStateChanged)
    Q_PROPERTY(QString groupName READ groupName NOTIFY pageChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)

public:
    enum class LoadState { Idle, Loading, Ready, Failed };
    Q_ENUM(LoadState)
    // The changes the views start, as `done` names them; None for no change.
    enum class Action { None, Add, Invite, Rank, Remove, Leave, Report, RemoveLine, Block, Unblock };
    Q_ENUM(Action)
    using Load = GroupLoad;
    template <typename T> using Outcome = GroupOutcome<T>;

    // One message written here, on its way to the service.
    struct Outgoing
    {
        struct Status
        {
            enum Kind { sending, delivered, failed };
            Kind kind = sending;
            QString serverId; // delivered
            QString text; // failed: the sentence under the bubble

            static Status makeSending() { return {}; }
            static Status makeDelivered(const QString &serverId) { return {delivered, serverId, {}}; }
            static Status makeFailed(const QString &text) { return {failed, {}, text}; }
            bool operator==(const Status &) const = default;
        };

        QString id; // "local-" + an upper-case UUID
        QString groupId;
        QString text; // trimmed
        QDateTime date;
        Status status;

        bool operator==(const Outgoing &) const = default;
    };

    // One line of the chat view: a message of the service, or one of the
    // person's own still in the outbox (those have no cursor).
    struct Line
    {
        struct State
        {
            enum Kind { sending, sent, failed };
            Kind kind = sent;
            QString text; // failed
            bool operator==(const State &) const = default;
        };

        QString id;
        QString authorId;
        QString authorName;
        QString text;
        QDateTime date;
        bool isMine = false;
        State state;
        QString cursor;
        bool hidden = false;
        bool removed = false;
        AuthorKind kind = AuthorKind::person;
        std::optional<AgentMark> agent;
        bool untrusted = false;

        // Sent, shown, and known to the service by its cursor.
        bool isSettled() const;
        bool canReport() const;
        bool canBlock() const;

        bool operator==(const Line &) const = default;
    };

    enum class SendCheck { ok, empty, tooLong, notAllowed };

    using Options = GroupsModelOptions;

    static constexpr int chatPageSize = 50;
    static constexpr int catchUpPages = 5;
    static constexpr double zoneRetrySeconds = 600;
    static inline const QString zoneKey = QStringLiteral("vezaru.reportedTimeZone");

    // `hasToken` says whether a person token is stored; `zoneDefaults` keeps
    // the last zone reported (may be null: nothing is remembered).
    GroupsModel(std::shared_ptr<TeamAPI> api, std::function<bool()> hasToken, Clock *clock, QSettings *zoneDefaults,
                Options options = {}, QObject *parent = nullptr);
    ~GroupsModel() override;

    // Observed state.
    const QList<TeamGroup> &groups() const { return m_groups; }
    GroupLoad listState() const { return m_listState; }
    bool available() const { return m_available; }
    bool signedOut() const { return m_signedOut; }
    const std::optional<QString> &selectedId() const { return m_selectedId; }
    QString selectedIdText() const { return m_selectedId.value_or(QString()); }
    const std::optional<GroupPage> &page() const { return m_page; }
    bool hasPage() const { return m_page.has_value(); }
    GroupLoad pageState() const { return m_pageState; }
    const QList<TeamMessage> &messages() const { return m_messages; }
    GroupLoad chatState() const { return m_chatState; }
    bool showCreate() const { return m_showCreate; }
    void setShowCreate(bool show);
    bool showInvite() const { return m_showInvite; }
    void setShowInvite(bool show);
    const std::optional<QString> &pendingOpen() const { return m_pendingOpen; }
    QString pendingOpenText() const { return m_pendingOpen.value_or(QString()); }
    void setPendingOpen(const std::optional<QString> &id);
    const QList<BlockedPerson> &blocked() const { return m_blocked; }
    GroupLoad blockedState() const { return m_blockedState; }

    qint64 totalUnread() const;
    std::optional<TeamGroup> group(const QString &id) const;
    std::shared_ptr<TeamAPI> api() const { return m_api; }

    // ---- what the views read and call (GroupsModelViews.cpp)
    GroupListModel *groupList() const { return m_groupList; }
    GroupMembersListModel *memberList() const { return m_memberList; }
    GroupChatListModel *chat() const { return m_chat; }
    BlockedListModel *blockedList() const { return m_blockedList; }
    GroupHelpersArea *helpers() const { return m_helpers; }
    static LoadState loadStateOf(const GroupLoad &load);
    LoadState listLoad() const { return loadStateOf(m_listState); }
    QString listProblem() const { return m_listState.text; }
    LoadState pageLoad() const { return loadStateOf(m_pageState); }
    QString pageProblem() const { return m_pageState.text; }
    LoadState chatLoad() const { return loadStateOf(m_chatState); }
    QString chatProblem() const { return m_chatState.text; }
    LoadState blockedLoad() const { return loadStateOf(m_blockedState); }
    QString groupName() const { return m_page ? m_page->group.name : QString(); }
    bool busy() const { return m_viewBusy > 0; }
    QString problem() const { return m_problem; }
    // Each returns at once. A change that fails leaves its sentence in
    // `problem`; `done` tells every end, with the sentence or an empty one.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void openGroup(const QString &groupId);
    Q_INVOKABLE void closeGroup();
    Q_INVOKABLE void showPage(bool visible, const QString &groupId) { pageVisible(visible, groupId); }
    Q_INVOKABLE void reloadMessages();
    // False when the text may not be sent (see sendCheck).
    Q_INVOKABLE bool sendMessage(const QString &text) { return send(text); }
    Q_INVOKABLE void retryMessage(const QString &id) { retry(id); }
    Q_INVOKABLE void discardMessage(const QString &id) { discard(id); }
    Q_INVOKABLE void addNewGroup(const QString &name, const QString &description);
    Q_INVOKABLE void invitePerson(const QString &name, const QString &email, int rank);
    Q_INVOKABLE void changeRank(const QString &personId, int rank);
    Q_INVOKABLE void removeMember(const QString &personId);
    Q_INVOKABLE void leaveGroup();
    Q_INVOKABLE void reportLine(const QString &lineId, const QString &reason);
    Q_INVOKABLE void removeLine(const QString &lineId);
    Q_INVOKABLE void blockAuthor(const QString &lineId);
    Q_INVOKABLE void unblockPerson(const QString &personId);
    Q_INVOKABLE void loadBlockedList();
    Q_INVOKABLE void clearProblem() { setProblem({}); }
    // The chat's day headers and times again, as of the clock's now (each minute).
    void refreshTimes();
    Clock *clock() const;

    // Availability, sign-out, activity and the loops.
    void refreshAvailability();
    void reset();
    void setAppActive(bool active);
    // The application's state: the loops run while it is active.
    void takeApplicationState(Qt::ApplicationState state) { setAppActive(state == Qt::ApplicationActive); }
    void pageVisible(bool visible, const QString &groupId);
    void updateLoops();
    bool hasPollTask() const { return m_pollStop.has_value(); }
    bool hasListTask() const { return m_listStop.has_value(); }

    // The list and the open group. An empty id closes the open group.
    QCoro::Task<> refreshList();
    QCoro::Task<> open(const QString &groupId);
    void clearSelection(const std::optional<QString> &notice = std::nullopt);
    QCoro::Task<> loadPage(const QString &groupId, quint64 generation, bool quiet);
    QCoro::Task<> refreshPage();
    QCoro::Task<> reportTimeZoneIfNeeded();
    quint64 generation() const { return m_generation; }

    // The chat of the open group.
    QCoro::Task<> loadMessages(const QString &groupId, quint64 generation);
    QCoro::Task<> reloadChat();
    QCoro::Task<> pollOnce();
    QList<Line> lines() const;
    bool canWrite() const;
    SendCheck sendCheck(const QString &draft) const;
    const std::optional<QString> &lastCursor() const { return m_lastCursor; }
    const std::optional<QString> &markedCursor() const { return m_markedCursor; }

    // The outbox.
    bool send(const QString &text);
    void retry(const QString &id);
    void discard(const QString &id);
    bool hasQueuedMessages() const;
    bool isDraining() const { return m_draining; }
    QList<Outgoing> outbox(const QString &groupId) const { return m_outbox.value(groupId); }

    // Making groups, invitations, roles and leaving.
    QCoro::Task<Outcome<TeamGroup>> addGroup(const QString &name, const QString &description);
    QCoro::Task<Outcome<CreatedGroup>> create(const QString &name, const QString &description,
                                              const QList<InviteDraft> &invites);
    QCoro::Task<Outcome<InviteResult>> invite(const QString &name, const QString &email, GroupRole role);
    // None when done, else the sentence to show.
    QCoro::Task<std::optional<QString>> setRole(const QString &personId, GroupRole role);
    QCoro::Task<std::optional<QString>> removePerson(const QString &personId);
    QCoro::Task<std::optional<QString>> leave();

    // Reports and blocks.
    bool canReport(const Line &line) const { return line.canReport(); }
    bool canBlock(const Line &line) const { return line.canBlock(); }
    bool canRemove(const Line &line) const;
    QCoro::Task<std::optional<QString>> report(const Line &line, ReportReason reason);
    QCoro::Task<std::optional<QString>> removeMessage(const Line &line);
    QCoro::Task<std::optional<QString>> block(const Line &line);
    QCoro::Task<std::optional<QString>> unblock(const QString &personId);
    QCoro::Task<> loadBlocked();

    // Group helpers: a fresh model for a group, owned by `parent`.
    GroupAgentsModel *agentsModel(const QString &groupId, QObject *parent = nullptr) const;
    QCoro::Task<bool> helpersOffered();

Q_SIGNALS:
    void groupsChanged();
    void listStateChanged();
    void availableChanged();
    void signedOutChanged();
    void selectedIdChanged();
    void pageChanged();
    void pageStateChanged();
    void messagesChanged();
    void chatStateChanged();
    void showCreateChanged();
    void showInviteChanged();
    void pendingOpenChanged();
    void blockedChanged();
    void blockedStateChanged();
    void canWriteChanged();
    // A message of the outbox was queued, changed state or was dropped.
    void outboxChanged();
    void busyChanged();
    void problemChanged();
    // A change started from the views ended: `what` names it, `problem` is
    // empty when it went through, `id` is what it made or touched.
    void done(GroupsModel::Action what, const QString &id, const QString &problem);

private:
    using Self = QPointer<GroupsModel>;

    // ---- what the views read and call
    void makeViewLists();
    void refreshChat();
    void setProblem(const QString &problem);
    void beginViewChange();
    void endViewChange(quint64 person, Action what, const QString &id, const std::optional<QString> &said);
    // Runs one change for the views: busy meanwhile, then `problem` and `done`.
    static QCoro::Task<> runViewChange(Self self, quint64 person, Action what, QString id,
                                       QCoro::Task<std::optional<QString>> change);
    static QCoro::Task<> runAddGroup(Self self, quint64 person, QString name, QString description);
    static QCoro::Task<> runInvite(Self self, quint64 person, QString name, QString email, GroupRole role);
    GroupListModel *m_groupList = nullptr;
    GroupMembersListModel *m_memberList = nullptr;
    GroupChatListModel *m_chat = nullptr;
    BlockedListModel *m_blockedList = nullptr;
    GroupHelpersArea *m_helpers = nullptr;
    int m_viewBusy = 0;
    QString m_problem;

    static QCoro::Task<> runLoop(Self self, bool chat, double period, CancelToken stop);
    static QCoro::Task<> refreshListOf(Self self);
    static QCoro::Task<> openIn(Self self, QString groupId);
    static QCoro::Task<> loadPageOf(Self self, QString groupId, quint64 generation, bool quiet);
    static QCoro::Task<> reportZoneOf(Self self);
    static QCoro::Task<> loadMessagesOf(Self self, QString groupId, quint64 generation);
    static QCoro::Task<> pollOf(Self self);
    static QCoro::Task<> catchUp(Self self, QString groupId, quint64 generation, MessagesPage page);
    static QCoro::Task<> sendMark(Self self, QString groupId, QString cursor);
    static QCoro::Task<> drain(Self self);
    static QCoro::Task<> deliver(Self self, Outgoing record);
    static QCoro::Task<Outcome<TeamGroup>> addGroupIn(Self self, QString name, QString description);
    static QCoro::Task<Outcome<CreatedGroup>> createIn(Self self, QString name, QString description,
                                                       QList<InviteDraft> invites);
    // Into `groupId`, or the open group when none.
    static QCoro::Task<Outcome<InviteResult>> inviteIn(Self self, std::optional<QString> groupId, QString name,
                                                       QString email, GroupRole role);
    static QCoro::Task<std::optional<QString>> peopleChange(Self self, QString personId, std::optional<GroupRole> role);
    static QCoro::Task<std::optional<QString>> leaveIn(Self self);
    static QCoro::Task<std::optional<QString>> reportIn(Self self, Line line, ReportReason reason);
    static QCoro::Task<std::optional<QString>> removeIn(Self self, Line line);
    static QCoro::Task<std::optional<QString>> blockIn(Self self, Line line);
    static QCoro::Task<std::optional<QString>> unblockIn(Self self, QString personId);
    static QCoro::Task<> loadBlockedIn(Self self);
    static QCoro::Task<bool> helpersOfferedIn(Self self);

    bool isCurrent(const QString &groupId, quint64 generation) const;
    // The model is alive and has not been reset since `person` was taken:
    // an answer for an earlier person writes nothing.
    static bool samePerson(const Self &self, quint64 person) { return self && self->m_person == person; }
    void takeList(QList<TeamGroup> list);
    // Adds the page's new messages; `fresh` starts from none.
    void merge(const MessagesPage &page, bool fresh = false);
    void markReadIfNeeded(const QString &groupId);
    void zeroUnread(const QString &groupId);
    std::optional<Outgoing> nextQueued() const;
    // The outbox entry with that id (in `groupId`'s list when given), or none.
    Outgoing *outgoing(const QString &id, const std::optional<QString> &groupId = std::nullopt);
    void setStatus(const Outgoing::Status &status, const QString &id, const QString &groupId);
    // Starts sending the outbox unless it is being sent already.
    void startDrain();
    void noteCanWrite();

    void setGroups(QList<TeamGroup> groups);
    void setListState(const GroupLoad &state);
    void setAvailable(bool available);
    void setSignedOut(bool signedOut);
    void setSelectedId(const std::optional<QString> &id);
    void setPage(const std::optional<GroupPage> &page);
    void setPageState(const GroupLoad &state);
    void setMessages(QList<TeamMessage> messages);
    void setChatState(const GroupLoad &state);
    void setBlocked(QList<BlockedPerson> blocked);
    void setBlockedState(const GroupLoad &state);

    std::shared_ptr<TeamAPI> m_api;
    std::function<bool()> m_hasToken;
    QPointer<Clock> m_clock;
    QPointer<QSettings> m_zoneDefaults;
    QString m_reportedZone; // the zone the service last took; read from the settings once
    Options m_options;

    QList<TeamGroup> m_groups;
    GroupLoad m_listState;
    bool m_available = false;
    bool m_signedOut = false;
    std::optional<QString> m_selectedId;
    std::optional<GroupPage> m_page;
    GroupLoad m_pageState;
    QList<TeamMessage> m_messages;
    GroupLoad m_chatState;
    bool m_showCreate = false;
    bool m_showInvite = false;
    std::optional<QString> m_pendingOpen;
    QList<BlockedPerson> m_blocked;
    GroupLoad m_blockedState;
    bool m_lastCanWrite = false;

    QMap<QString, QList<Outgoing>> m_outbox;
    bool m_draining = false;
    quint64 m_generation = 0;
    quint64 m_person = 0; // bumped only by reset()
    std::optional<QString> m_lastCursor;
    std::optional<QString> m_markedCursor;
    QSet<QString> m_visiblePages;
    bool m_appActive = false;
    std::optional<CancelToken> m_pollStop;
    std::optional<CancelToken> m_listStop;
    bool m_polling = false;
    bool m_zoneSending = false;
    std::optional<std::pair<QString, QDateTime>> m_zoneFailed;
};
