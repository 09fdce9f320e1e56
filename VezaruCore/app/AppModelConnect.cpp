// The connect-apps panel: the connection list, connect links and the wait for
// a connection to finish in the browser.
#include "app/AppModel.h"

#include "base/Spawn.h"
#include "learning/ConnectCalls.h"
#include "learning/ConnectCatalog.h"

#include <QSettings>

namespace {

// Shows the connect-apps panel, reads the connection states and follows one connection until it
// settles in the browser. Connecting fetches a link, marks the provider as waiting and starts a
// poll. Each pass of the poll calls refreshConnections, which ends the waiting once the provider
// is Connected or Failed. The stored cancel token ties these together: a newer connection or
// closing the panel through markConnectSeen stops the running poll.
constexpr double connectPollSeconds = 4.0;
// At four seconds a pass, 150 passes make 600 seconds, so waiting ends after about ten minutes
// plus the time the reads take.
constexpr int connectPollLimit = 150;

} // namespace

void AppModel::setShowConnectApps(bool show)
{
    assign(m_showConnectApps, show, &AppModel::showConnectAppsChanged);
}

void AppModel::setConnectSearch(const QString &text)
{
    assign(m_connectSearch, text, &AppModel::connectSearchChanged);
}

void AppModel::setConnectWaiting(const std::optional<QString> &provider)
{
    assign(m_connectWaiting, provider, &AppModel::connectWaitingChanged);
}

void AppModel::setConnectMessage(const std::optional<QString> &message)
{
    assign(m_connectMessage, message, &AppModel::connectMessageChanged);
}

void AppModel::openConnectApps()
{
    setConnectMessage(std::nullopt);
    setConnectSearch(QString());
    setShowConnectApps(true);
    spawn(runConnectRefresh(this));
}

QCoro::Task<> AppModel::runConnectRefresh(QPointer<AppModel> self)
{
    if (self)
        co_await self->refreshConnections();
}

QCoro::Task<> AppModel::refreshConnections()
{
    if (m_locked || !m_api)
        co_return;
    QPointer<AppModel> self(this);
    // The session may end while the read runs; its answer is then nobody's.
    QPointer<APIClient> api(m_api.get());
    const auto read = co_await ConnectCalls::connections(api.data());
    // A failed read keeps the last known states and leaves the waiting provider alone.
    if (!sameClient(self, api) || !read)
        co_return;
    // The poll comes through here every few seconds, so the signal goes out only when something
    // differs.
    if (m_connectStates != read->states || m_connectable != read->connectable) {
        m_connectStates = read->states;
        m_connectable = read->connectable;
        Q_EMIT connectStatesChanged();
    }
    if (m_connectWaiting) {
        const auto found = m_connectStates.constFind(*m_connectWaiting);
        // A provider that is missing from the list or in another state keeps waiting.
        if (found != m_connectStates.constEnd()
            && (found->kind() == ConnectState::Kind::Connected || found->kind() == ConnectState::Kind::Failed))
            setConnectWaiting(std::nullopt);
    }
}

// Remembers for this client that the panel was seen, which stops offerConnectApps from opening it
// again, and ends the poll.
void AppModel::markConnectSeen()
{
    setShowConnectApps(false);
    if (m_session)
        m_defaults->setValue(connectSeenPrefix + m_session->client, true);
    if (m_connectPoll) {
        m_connectPoll->cancel();
        m_connectPoll.reset();
    }
}

void AppModel::offerConnectApps()
{
    if (!m_session || m_fakeBackend)
        return;
    if (m_defaults->value(connectSeenPrefix + m_session->client).toBool())
        return;
    openConnectApps();
}

// Returns the link to open, or nothing. A failed call or a reply without a link also sets a
// message; a locked window, no client or a changed session returns nothing silently.
QCoro::Task<std::optional<QUrl>> AppModel::connect(QString provider)
{
    if (m_locked || !m_api)
        co_return std::nullopt;
    setConnectMessage(std::nullopt);
    QPointer<AppModel> self(this);
    const QPointer<APIClient> api(m_api.get());
    const auto link = co_await ConnectCalls::connectLink(api.data(), provider);
    // Signed out meanwhile: no message or poll for whoever comes next.
    if (!sameClient(self, api))
        co_return std::nullopt;
    if (!link) {
        setConnectMessage(link.error().message());
        co_return std::nullopt;
    }
    // The outer value says whether the call worked, the inner one whether the reply held a link.
    if (!*link) {
        setConnectMessage(ConnectApps::startFailed);
        co_return std::nullopt;
    }
    setConnectWaiting(provider);
    startConnectPoll(provider);
    co_return **link;
}

void AppModel::startConnectPoll(const QString &provider)
{
    // Cancelled before its token is replaced, so two polls never run for the panel at once.
    if (m_connectPoll)
        m_connectPoll->cancel();
    const CancelToken poll;
    m_connectPoll = poll;
    spawn(runConnectPoll(this, provider, poll));
}

QCoro::Task<> AppModel::runConnectPoll(QPointer<AppModel> self, QString provider, CancelToken cancel)
{
    Clock *clock = self->m_clock;
    for (int polls = 0;;) {
        const bool slept = co_await clock->sleep(connectPollSeconds, cancel);
        if (!slept || cancel.isCancelled() || !self)
            co_return;
        co_await self->refreshConnections();
        // The waiting provider differs when the refresh just cleared it or another connection took
        // its place; either way this poll is done.
        if (!self || cancel.isCancelled() || self->m_connectWaiting != std::optional(provider))
            co_return;
        // Passes count even when the refresh returned early, for example while locked, so the
        // limit holds in every case.
        if (++polls >= connectPollLimit) {
            self->setConnectWaiting(std::nullopt);
            co_return;
        }
    }
}
