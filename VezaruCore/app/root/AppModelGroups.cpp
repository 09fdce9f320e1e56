// The groups model of the process, the time-zone report and the group a link
// asked to open.
#include "app/root/AppModel.h"

#include "base/Clock.h"
#include "base/Spawn.h"
#include "groups/GroupsModel.h"
#include "groups/LiveTeamAPI.h"

namespace {

constexpr double groupChatPollSeconds = 5;
constexpr double groupListSeconds = 30;

} // namespace

void AppModel::makeGroupsModel()
{
    QPointer<AppModel> self(this);
    // The team calls go with the person token, read from the model's copy each time.
    auto api = std::make_shared<LiveTeamAPI>(
        m_baseURL, [self]() -> QString { return self && self->m_groupsToken ? *self->m_groupsToken : QString(); });
    GroupsModelOptions options;
    options.forceAvailable = false;
    options.pollInterval = groupChatPollSeconds;
    options.listInterval = groupListSeconds;
    options.reportsTimeZone = true;
    Clock *clock = m_clock;
    options.zone = [clock] { return QString::fromUtf8(clock->timeZone().id()); };
    m_groups = new GroupsModel(
        std::move(api), [self] { return self && self->m_groupsToken && !self->m_groupsToken->isEmpty(); }, m_clock,
        m_defaults, options, this);
    QObject::connect(m_groups, &GroupsModel::pendingOpenChanged, this, &AppModel::pendingGroupOpenChanged);
    // "Today" and the times under chat lines move on with the minute.
    QObject::connect(this, &AppModel::minuteChanged, m_groups, &GroupsModel::refreshTimes);
}

const std::optional<QString> &AppModel::pendingGroupOpen() const
{
    return m_groups->pendingOpen();
}

void AppModel::setPendingGroupOpen(const std::optional<QString> &id)
{
    m_groups->setPendingOpen(id);
}

void AppModel::refreshGroups()
{
    // The person token may come after the window's first read of the list:
    // the list is read again now that it can be.
    spawn(m_groups->refreshList());
    openPendingGroup();
}

QCoro::Task<> AppModel::runLoadGroupsToken(QPointer<AppModel> self, QString client)
{
    if (!self)
        co_return;
    const int read = ++self->m_groupsTokenReads;
    const std::optional<QString> token = co_await self->m_personTokens.load();
    // A session that changed meanwhile reads its own token; a sign-in that
    // wrote one meanwhile has set it already.
    if (!self || self->m_groupsTokenReads != read || !self->m_session || self->m_session->client != client)
        co_return;
    self->m_groupsToken = token;
    self->refreshGroups();
}

void AppModel::openPendingGroup()
{
    const std::optional<QString> pending = m_groups->pendingOpen();
    if (!pending)
        return;
    if (!m_session || !m_homeAvailable || m_locked)
        return;
    m_groups->setPendingOpen(std::nullopt);
    open(Route::group(*pending));
}

void AppModel::timeZoneChanged()
{
    // Each change asks; the groups model sends only a zone it has not reported.
    spawn(runTimeZoneReport(m_groups));
}

QCoro::Task<> AppModel::runTimeZoneReport(QPointer<GroupsModel> groups)
{
    if (groups)
        co_await groups->reportTimeZoneIfNeeded();
}
