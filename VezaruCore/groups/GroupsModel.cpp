// Availability, the two loops, the list, opening a group and the time-zone
// report. The chat and outbox are in GroupsModelChat.cpp, the people and
// safety writes in GroupsModelPeople.cpp.
#include "groups/GroupsModel.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Spawn.h"
#include "groups/GroupAgentsModel.h"
#include "groups/GroupsCopy.h"

#include <QSettings>

namespace {
// Writes the field before emitting, so a slot that reads the getter sees the new value. An equal
// value emits nothing, so an unchanged answer wakes no view.
template <typename T, typename Signal> void assign(GroupsModel *model, T &field, T value, Signal signal)
{
    if (field == value)
        return;
    field = std::move(value);
    Q_EMIT(model->*signal)();
}
} // namespace

GroupsModel::GroupsModel(std::shared_ptr<TeamAPI> api, std::function<bool()> hasToken, Clock *clock,
                         QSettings *zoneDefaults, Options options, QObject *parent)
    : QObject(parent), m_api(std::move(api)), m_hasToken(std::move(hasToken)), m_clock(clock),
      m_zoneDefaults(zoneDefaults), m_options(std::move(options))
{
    m_available = m_options.forceAvailable || (m_hasToken && m_hasToken());
    if (m_zoneDefaults)
        m_reportedZone = m_zoneDefaults->value(zoneKey).toString();
    makeViewLists();
}

GroupsModel::~GroupsModel()
{
    if (m_pollStop)
        m_pollStop->cancel();
    if (m_listStop)
        m_listStop->cancel();
}

void GroupsModel::setGroups(QList<TeamGroup> groups)
{
    assign(this, m_groups, std::move(groups), &GroupsModel::groupsChanged);
}
void GroupsModel::setListState(const GroupLoad &state)
{
    assign(this, m_listState, state, &GroupsModel::listStateChanged);
}
void GroupsModel::setAvailable(bool available)
{
    assign(this, m_available, available, &GroupsModel::availableChanged);
}
void GroupsModel::setSignedOut(bool signedOut)
{
    assign(this, m_signedOut, signedOut, &GroupsModel::signedOutChanged);
}
void GroupsModel::setSelectedId(const std::optional<QString> &id)
{
    assign(this, m_selectedId, id, &GroupsModel::selectedIdChanged);
}
void GroupsModel::setMessages(QList<TeamMessage> messages)
{
    assign(this, m_messages, std::move(messages), &GroupsModel::messagesChanged);
}
void GroupsModel::setChatState(const GroupLoad &state)
{
    assign(this, m_chatState, state, &GroupsModel::chatStateChanged);
}
void GroupsModel::setShowCreate(bool show)
{
    assign(this, m_showCreate, show, &GroupsModel::showCreateChanged);
}
void GroupsModel::setShowInvite(bool show)
{
    assign(this, m_showInvite, show, &GroupsModel::showInviteChanged);
}
void GroupsModel::setPendingOpen(const std::optional<QString> &id)
{
    assign(this, m_pendingOpen, id, &GroupsModel::pendingOpenChanged);
}
void GroupsModel::setBlocked(QList<BlockedPerson> blocked)
{
    assign(this, m_blocked, std::move(blocked), &GroupsModel::blockedChanged);
}
void GroupsModel::setBlockedState(const GroupLoad &state)
{
    assign(this, m_blockedState, state, &GroupsModel::blockedStateChanged);
}

void GroupsModel::setPage(const std::optional<GroupPage> &page)
{
    assign(this, m_page, page, &GroupsModel::pageChanged);
    noteCanWrite();
}

void GroupsModel::setPageState(const GroupLoad &state)
{
    assign(this, m_pageState, state, &GroupsModel::pageStateChanged);
    noteCanWrite();
}

void GroupsModel::noteCanWrite()
{
    // canWrite() is computed on demand. The last announced answer is kept here so that
    // canWriteChanged goes out when the answer flips, not on each page update.
    assign(this, m_lastCanWrite, canWrite(), &GroupsModel::canWriteChanged);
}

qint64 GroupsModel::totalUnread() const
{
    qint64 total = 0;
    for (const TeamGroup &group : m_groups)
        total += group.unread;
    return total;
}

std::optional<TeamGroup> GroupsModel::group(const QString &id) const
{
    for (const TeamGroup &group : m_groups) {
        if (group.id == id)
            return group;
    }
    return std::nullopt;
}

bool GroupsModel::isCurrent(const QString &groupId, quint64 generation) const
{
    // The id alone is not enough. Open group A (generation 1), close it (2) and open A again (3):
    // an answer asked for under 1 matches the id but not the generation, and is dropped.
    return m_generation == generation && m_selectedId == groupId;
}

void GroupsModel::zeroUnread(const QString &groupId)
{
    // Edits a copy, because setGroups compares old with new; a change made in place would emit
    // nothing.
    QList<TeamGroup> groups = m_groups;
    for (TeamGroup &group : groups) {
        if (group.id == groupId) {
            group.unread = 0;
            break;
        }
    }
    setGroups(std::move(groups));
}

void GroupsModel::refreshAvailability()
{
    const bool was = m_available;
    setAvailable(m_options.forceAvailable || (m_hasToken && m_hasToken()));
    if (m_available)
        setSignedOut(false);
    // Losing the token counts as a sign-out. reset() works the availability out again, so the
    // comparison below uses its final value.
    if (was && !m_available)
        reset();
    // The list's poll runs only while the groups are available.
    if (was != m_available)
        updateLoops();
    if (m_available && m_options.reportsTimeZone)
        reportZoneOf(Self(this));
}

void GroupsModel::reset()
{
    if (m_pollStop)
        m_pollStop->cancel();
    if (m_listStop)
        m_listStop->cancel();
    m_pollStop.reset();
    m_listStop.reset();
    // Both counters move before the setters below emit. Answers still on their way then fail
    // isCurrent (page) or samePerson (list, time zone) and write nothing.
    ++m_generation;
    ++m_person;

    setGroups({});
    setListState(GroupLoad::makeIdle());
    setSelectedId(std::nullopt);
    setPage(std::nullopt);
    setPageState(GroupLoad::makeIdle());
    setMessages({});
    setChatState(GroupLoad::makeIdle());

    const bool hadOutbox = !m_outbox.isEmpty();
    m_outbox.clear();
    m_lastCursor.reset();
    m_markedCursor.reset();
    if (hadOutbox)
        Q_EMIT outboxChanged();

    setShowCreate(false);
    setShowInvite(false);
    setPendingOpen(std::nullopt);
    m_visiblePages.clear();
    setSignedOut(false);

    // The blocked people belong to the person who signed out.
    setBlocked({});
    setBlockedState(GroupLoad::makeIdle());

    // Forgetting the zone here and in the settings makes the next person's zone go out even when
    // it is the same one.
    m_reportedZone.clear();
    if (m_zoneDefaults)
        m_zoneDefaults->remove(zoneKey);
    m_zoneFailed.reset();
    // A report still on its way was the earlier person's; the next one starts afresh.
    m_zoneSending = false;
    setAvailable(m_options.forceAvailable || (m_hasToken && m_hasToken()));
}

void GroupsModel::setAppActive(bool active)
{
    m_appActive = active;
    updateLoops();
    // The list loop sleeps before its first request, so without this an old list could stay up for
    // listInterval (30 seconds by default) after the person comes back.
    if (active)
        spawn(refreshListOf(Self(this)));
}

void GroupsModel::pageVisible(bool visible, const QString &groupId)
{
    // Kept as a set by group, so when one page replaces another, the show and the hide may come in
    // either order.
    if (visible)
        m_visiblePages.insert(groupId);
    else
        m_visiblePages.remove(groupId);
    updateLoops();
}

void GroupsModel::updateLoops()
{
    // Brings both loops in line with the current state. A held token means the loop is running, so
    // repeated calls start no second one.
    const bool listShould = m_appActive && m_available;
    if (listShould && !m_listStop) {
        const CancelToken stop;
        m_listStop = stop;
        spawn(runLoop(Self(this), false, m_options.listInterval, stop));
    } else if (!listShould && m_listStop) {
        m_listStop->cancel();
        m_listStop.reset();
    }

    const bool chatShould = listShould && m_selectedId && m_visiblePages.contains(*m_selectedId);
    if (chatShould && !m_pollStop) {
        const CancelToken stop;
        m_pollStop = stop;
        spawn(runLoop(Self(this), true, m_options.pollInterval, stop));
    } else if (!chatShould && m_pollStop) {
        m_pollStop->cancel();
        m_pollStop.reset();
    }
}

// Awaits each request before sleeping again, so one loop's requests do not overlap and a slow
// answer delays the next. The model can be destroyed during an await, so the QPointer is checked
// after each.
QCoro::Task<> GroupsModel::runLoop(Self self, bool chat, double period, CancelToken stop)
{
    while (true) {
        if (!self || !self->m_clock || stop.isCancelled())
            co_return;
        co_await self->m_clock->sleep(period, stop);
        if (stop.isCancelled() || !self)
            co_return;
        if (chat)
            co_await pollOf(self);
        else
            co_await refreshListOf(self);
    }
}

QCoro::Task<> GroupsModel::refreshList()
{
    return refreshListOf(Self(this));
}

QCoro::Task<> GroupsModel::refreshListOf(Self self)
{
    if (!self)
        co_return;
    // May reset the model when the token is gone, so it comes before the person counter is read
    // below.
    self->refreshAvailability();
    if (!self->m_available)
        co_return;
    if (self->m_listState.isIdle())
        self->setListState(GroupLoad::makeLoading());

    const quint64 person = self->m_person;
    const auto api = self->m_api;
    const auto result = co_await api->groups();
    if (!samePerson(self, person))
        co_return;
    if (result) {
        self->setSignedOut(false);
        self->takeList(*result);
        self->setListState(GroupLoad::makeReady());
        co_return;
    }
    const APIError &error = result.error();
    const bool unauthorized = error.kind() == APIError::Kind::Unauthorized;
    if (unauthorized)
        self->setSignedOut(true);
    // A failed refresh over a filled list shows no error: with three groups listed and the network
    // down, they stay as they are. An empty list or an unauthorized answer shows the sentence.
    if (self->m_groups.isEmpty() || unauthorized)
        self->setListState(GroupLoad::makeFailed(GroupsCopy::message(error)));
}

void GroupsModel::takeList(QList<TeamGroup> list)
{
    bool listed = false;
    if (m_selectedId) {
        for (TeamGroup &group : list) {
            if (group.id == *m_selectedId) {
                // The service may still count messages as unread that are on screen now, so the
                // open group's count is held at zero.
                group.unread = 0;
                listed = true;
                break;
            }
        }
    }
    setGroups(std::move(list));
    // An open group missing from the answer is closed with a notice. Without a loaded page it is
    // left alone, since the page request will itself tell whether the group is there.
    if (m_selectedId && !listed && !m_pageState.isLoading() && m_page)
        clearSelection(GroupsCopy::groupGone);
}

void GroupsModel::clearSelection(const std::optional<QString> &notice)
{
    // Comes first, so that requests for the group being left can no longer write their answers.
    ++m_generation;
    setSelectedId(std::nullopt);
    setPage(std::nullopt);
    setMessages({});
    setPageState(notice ? GroupLoad::makeFailed(*notice) : GroupLoad::makeIdle());
    setChatState(GroupLoad::makeIdle());
    m_lastCursor.reset();
    m_markedCursor.reset();
    updateLoops();
}

QCoro::Task<> GroupsModel::open(const QString &groupId)
{
    return openIn(Self(this), groupId);
}

// The id is taken by value because the caller's string may be gone before the coroutine ends.
// Generation and selection are set before the requests start, since the answers are checked
// against them.
QCoro::Task<> GroupsModel::openIn(Self self, QString groupId)
{
    if (!self)
        co_return;
    if (groupId.isEmpty()) {
        self->clearSelection();
        co_return;
    }
    // A group with its page loaded is left alone; one without a page, say after a failure, goes
    // through again, so opening it once more is the retry.
    if (self->m_selectedId == groupId && self->m_page)
        co_return;

    const quint64 generation = ++self->m_generation;
    self->setSelectedId(groupId);
    self->setPage(std::nullopt);
    self->setPageState(GroupLoad::makeLoading());
    self->setMessages({});
    self->setChatState(GroupLoad::makeLoading());
    self->m_lastCursor.reset();
    self->m_markedCursor.reset();
    self->zeroUnread(groupId);
    self->updateLoops();

    // Both start at once; the open ends when both have.
    auto page = loadPageOf(self, groupId, generation, false);
    // A QCoro task runs from the call, not from the co_await, so this request goes out without
    // waiting for the page's answer.
    auto chat = loadMessagesOf(self, groupId, generation);
    co_await page;
    co_await chat;
}

QCoro::Task<> GroupsModel::loadPage(const QString &groupId, quint64 generation, bool quiet)
{
    return loadPageOf(Self(this), groupId, generation, quiet);
}

QCoro::Task<> GroupsModel::refreshPage()
{
    // A null Self makes the coroutine end at once, which gives the caller a finished task to await
    // when no group is open.
    if (!m_selectedId)
        return loadPageOf(Self(), {}, 0, true);
    return loadPageOf(Self(this), *m_selectedId, m_generation, true);
}

QCoro::Task<> GroupsModel::loadPageOf(Self self, QString groupId, quint64 generation, bool quiet)
{
    if (!self || groupId.isEmpty())
        co_return;
    const auto api = self->m_api;
    const auto result = co_await api->page(groupId);
    // reset() and clearSelection() both bump the generation, so this one check covers sign-out,
    // closing and switching.
    if (!self || !self->isCurrent(groupId, generation))
        co_return;

    if (result) {
        const GroupPage &page = *result;
        self->setPage(page);
        self->setPageState(GroupLoad::makeReady());
        // Name, member count and role are copied to the list's row without waiting for the next
        // list answer. Unread stays as the list has it.
        QList<TeamGroup> groups = self->m_groups;
        for (TeamGroup &group : groups) {
            if (group.id == groupId) {
                group.name = page.group.name;
                group.memberCount = page.group.memberCount;
                group.role = page.group.role;
                break;
            }
        }
        self->setGroups(std::move(groups));
        co_return;
    }

    const APIError &error = result.error();
    // A 404 is taken to mean that the group is gone: its row goes at once and the selection
    // closes. Other errors leave both in place.
    if (error.kind() == APIError::Kind::Rejected && error.reason() == QLatin1String("http404")) {
        QList<TeamGroup> groups = self->m_groups;
        groups.removeIf([&](const TeamGroup &group) { return group.id == groupId; });
        self->setGroups(std::move(groups));
        self->clearSelection(GroupsCopy::groupGone);
        co_return;
    }
    if (error.kind() == APIError::Kind::Unauthorized)
        self->setSignedOut(true);
    if (quiet && self->m_page)
        co_return;
    self->setPageState(GroupLoad::makeFailed(GroupsCopy::message(error)));
}

QCoro::Task<> GroupsModel::reportTimeZoneIfNeeded()
{
    return reportZoneOf(Self(this));
}

QCoro::Task<> GroupsModel::reportZoneOf(Self self)
{
    // m_zoneSending admits one report at a time, because refreshAvailability asks again on every
    // list refresh.
    if (!self || !self->m_options.reportsTimeZone || !self->m_available || self->m_zoneSending || !self->m_clock)
        co_return;
    const QString zone
        = self->m_options.zone ? self->m_options.zone() : QString::fromUtf8(self->m_clock->timeZone().id());
    if (zone.isEmpty())
        co_return;
    if (self->m_reportedZone == zone)
        co_return;
    const QDateTime now = self->m_clock->now();
    // The wait is per zone. 600 seconds make 600000 ms, so a failure at 10:00:00 holds the same
    // zone back at 10:09:59 (599000 ms) and lets it go at 10:10:00. Another zone goes out at once.
    if (self->m_zoneFailed && self->m_zoneFailed->first == zone
        && self->m_zoneFailed->second.msecsTo(now) < qint64(zoneRetrySeconds * 1000))
        co_return;

    self->m_zoneSending = true;
    const quint64 person = self->m_person;
    const auto api = self->m_api;
    const auto result = co_await api->reportTimeZone(zone);
    // Leaves m_zoneSending alone: reset() has cleared it already, and the next person's report may
    // be using it now.
    if (!samePerson(self, person))
        co_return;
    if (result) {
        self->m_reportedZone = zone;
        if (self->m_zoneDefaults)
            self->m_zoneDefaults->setValue(zoneKey, zone);
        self->m_zoneFailed.reset();
    } else {
        Log::write([&] { qCInfo(logGroups) << "the time zone report did not go through; trying again later"; });
        // The wait counts from the failure, not from the request. If the clock went away during
        // the await, the start time stands in.
        self->m_zoneFailed = std::make_pair(zone, self->m_clock ? self->m_clock->now() : now);
    }
    self->m_zoneSending = false;
}

GroupAgentsModel *GroupsModel::agentsModel(const QString &groupId, QObject *parent) const
{
    GroupRole role = GroupRole::guest;
    if (m_page && m_page->group.id == groupId)
        role = m_page->group.role;
    else if (const auto listed = group(groupId))
        role = listed->role;
    const QString meId = m_page ? m_page->meId : QString();
    return new GroupAgentsModel(m_api, groupId, role, meId, parent);
}

QCoro::Task<bool> GroupsModel::helpersOffered()
{
    return helpersOfferedIn(Self(this));
}

// Uses the first group the person owns as a probe: a successful answer to agents() means yes.
// Owning no group, or a failed request for whatever reason, reads as no.
QCoro::Task<bool> GroupsModel::helpersOfferedIn(Self self)
{
    if (!self)
        co_return false;
    if (self->m_groups.isEmpty())
        co_await refreshListOf(self);
    if (!self)
        co_return false;
    std::optional<QString> owned;
    for (const TeamGroup &group : self->m_groups) {
        if (group.role == GroupRole::owner) {
            owned = group.id;
            break;
        }
    }
    if (!owned)
        co_return false;
    const auto api = self->m_api;
    const auto result = co_await api->agents(*owned);
    co_return result.ok();
}
