// The connect-apps panel: the connection list, connect links and the wait for
// a connection to finish in the browser.
#include "app/learning/LearningArea.h"

#include "base/Clock.h"
#include "base/Spawn.h"
#include "learning/ConnectCalls.h"
#include "learning/ConnectCatalog.h"
#include "net/APIClient.h"

#include <QSettings>

namespace {

// Together with connectWaitReads this bounds a browser wait: 150 reads with 4 seconds of sleep
// before each make 600 seconds, ten minutes, plus the time the reads take.
constexpr double connectWaitSeconds = 4.0;
constexpr int connectWaitReads = 150;

} // namespace

// Guard for code resuming after an await. It holds only while the panel and the client both still
// exist and the session still uses that same client, so an answer fetched for one session is not
// written into the next.
bool LearningArea::sameClient(const Self &self, const QPointer<APIClient> &api)
{
    return self && api && self->m_session && self->m_session->api == api.data();
}

// Rebuilds both lists and the strip from the search, states, connectable set and wait, then emits
// the signal. Code that changes one of those fields directly must call this afterwards.
void LearningArea::refreshConnectionList()
{
    const ConnectCatalog::Page page =
        ConnectCatalog::page(m_connectSearch, m_connectable, m_connectStates, m_connectWaiting);
    m_connections->update(page.available, m_connectStates, m_connectWaiting);
    m_comingSoon->update(page.comingSoon);
    m_strip = ConnectCatalog::connected(m_connectStates, 5);
    m_stripApps->apply(m_strip.tiles);
    Q_EMIT connectionsChanged();
}

// Signed out: the panel closes and nothing of the person who left stays.
void LearningArea::clearConnections()
{
    if (m_connectPoll) {
        m_connectPoll->cancel();
        m_connectPoll.reset();
    }
    setShowConnectApps(false);
    // Fields are reset directly, not through their setters, which would rebuild the lists after
    // each one.
    m_connectWaiting.reset();
    m_connectMessage.reset();
    m_connectSearch.clear();
    m_connectStates.clear();
    m_connectable.reset();
    // Needed although setShowConnectApps may already have refreshed: that ran before the fields
    // were emptied, and not at all if the panel was closed.
    refreshConnectionList();
}

void LearningArea::setShowConnectApps(bool show)
{
    if (m_showConnectApps == show)
        return;
    m_showConnectApps = show;
    Q_EMIT connectAppsShownChanged();
    refreshConnectionList();
}

void LearningArea::setConnectWaiting(const std::optional<QString> &provider)
{
    if (m_connectWaiting == provider)
        return;
    m_connectWaiting = provider;
    refreshConnectionList();
}

// The message is no input to the lists; the refresh is called for the connectionsChanged it emits.
void LearningArea::setConnectMessage(const std::optional<QString> &message)
{
    if (m_connectMessage == message)
        return;
    m_connectMessage = message;
    refreshConnectionList();
}

QString LearningArea::connectSearch() const
{
    return m_connectSearch;
}

void LearningArea::setConnectSearch(const QString &search)
{
    if (m_connectSearch == search)
        return;
    m_connectSearch = search;
    refreshConnectionList();
}

int LearningArea::connectedCount() const
{
    return ConnectApps::connectedCount(m_connectStates);
}

bool LearningArea::showConnectApps() const
{
    return m_showConnectApps;
}

QString LearningArea::connectWaiting() const
{
    return m_connectWaiting.value_or(QString());
}

QString LearningArea::connectMessage() const
{
    return m_connectMessage.value_or(QString());
}

// Two tiles titled A and B with more = 2 give the connected title followed by ": A, B, and 2
// more". No tiles give an empty string.
QString LearningArea::stripLabel() const
{
    if (m_strip.tiles.isEmpty())
        return {};
    QStringList titles;
    for (const ConnectTile &tile : m_strip.tiles)
        titles.append(tile.title);
    QString label = ConnectCatalog::connectedTitle + QStringLiteral(": ") + titles.join(QStringLiteral(", "));
    if (m_strip.more > 0)
        label += QStringLiteral(", and %1 more").arg(m_strip.more);
    return label;
}


void LearningArea::openConnectApps()
{
    setConnectMessage(std::nullopt);
    setConnectSearch(QString());
    setShowConnectApps(true);
    // Runs even when the panel was already open, so each opening asks for the states again.
    refreshConnections();
}

void LearningArea::refreshConnections()
{
    spawn(runReadConnections(this));
}

// A failed read leaves the last known states in place. The poll awaits this same method, so its
// checks cover both callers.
QCoro::Task<> LearningArea::runReadConnections(Self self)
{
    if (!self || !self->canCall())
        co_return;
    // The session may end while the read runs; its answer is then nobody's.
    const QPointer<APIClient> api(self->m_session->api);
    const auto read = co_await ConnectCalls::connections(api.data());
    if (!sameClient(self, api) || !read)
        co_return;
    // An unchanged answer rebuilds nothing, which keeps the repeated poll reads from emitting
    // connectionsChanged each time.
    if (self->m_connectStates != read->states || self->m_connectable != read->connectable) {
        self->m_connectStates = read->states;
        self->m_connectable = read->connectable;
        self->refreshConnectionList();
    }
    // Kept outside the change test: the wait may have been set for an app whose state was already
    // known, and an unchanged answer must still end it. A provider absent from the states, or in
    // another state, keeps waiting.
    if (self->m_connectWaiting) {
        const auto found = self->m_connectStates.constFind(*self->m_connectWaiting);
        if (found != self->m_connectStates.constEnd()
            && (found->kind() == ConnectState::Kind::Connected || found->kind() == ConnectState::Kind::Failed))
            self->setConnectWaiting(std::nullopt);
    }
}

void LearningArea::markConnectSeen()
{
    setShowConnectApps(false);
    if (m_session)
        m_session->defaults->setValue(connectSeenPrefix + m_session->client, true);
    if (m_connectPoll) {
        m_connectPoll->cancel();
        m_connectPoll.reset();
    }
}

// Opening the panel does not set the flag; markConnectSeen does. Until then each call opens it
// again, since a missing value reads as false.
void LearningArea::offerConnectApps()
{
    if (!m_session || m_session->defaults->value(connectSeenPrefix + m_session->client).toBool())
        return;
    openConnectApps();
}

void LearningArea::connectApp(const QString &provider)
{
    spawn(runConnect(this, provider));
}

QCoro::Task<> LearningArea::runConnect(Self self, QString provider)
{
    const std::optional<QUrl> link = co_await self->connectLink(provider);
    if (self && link)
        Q_EMIT self->signInPageWanted(*link);
}

// The provider is taken by value because it is used after the await, when a caller's reference
// could be gone. An error shows its own message, a reply without a link shows startFailed, and a
// link starts the wait and the poll.
QCoro::Task<std::optional<QUrl>> LearningArea::connectLink(QString provider)
{
    if (!canCall())
        co_return std::nullopt;
    setConnectMessage(std::nullopt);
    const Self self(this);
    const QPointer<APIClient> api(m_session->api);
    const auto link = co_await ConnectCalls::connectLink(api.data(), provider);
    // Signed out meanwhile: no message or wait for whoever comes next.
    if (!sameClient(self, api))
        co_return std::nullopt;
    if (!link) {
        setConnectMessage(link.error().message());
        co_return std::nullopt;
    }
    if (!*link) {
        setConnectMessage(ConnectApps::startFailed);
        co_return std::nullopt;
    }
    // Set before the poll starts, because the poll ends itself once m_connectWaiting no longer
    // names its provider.
    setConnectWaiting(provider);
    startConnectPoll(provider);
    co_return **link;
}

// Keeps one poll at a time. The coroutine gets a copy of the token held in m_connectPoll, through
// which clearConnections and markConnectSeen stop it.
void LearningArea::startConnectPoll(const QString &provider)
{
    if (m_connectPoll)
        m_connectPoll->cancel();
    const CancelToken poll;
    m_connectPoll = poll;
    spawn(runConnectPoll(this, provider, poll));
}

QCoro::Task<> LearningArea::runConnectPoll(Self self, QString provider, CancelToken cancel)
{
    Clock *clock = self->m_clock;
    for (int polls = 0;;) {
        const bool slept = co_await clock->sleep(connectWaitSeconds, cancel);
        // Self is checked after each await, before any member is used, because the panel can be
        // destroyed during the sleep or the read.
        if (!slept || cancel.isCancelled() || !self)
            co_return;
        co_await runReadConnections(self);
        // The read itself clears the wait once the app has connected or failed; a different
        // provider here means a newer attempt has taken over.
        if (!self || cancel.isCancelled() || self->m_connectWaiting != std::optional(provider))
            co_return;
        // Failed reads count too, so the wait ends after the 150th read even if none was answered.
        if (++polls >= connectWaitReads) {
            self->setConnectWaiting(std::nullopt);
            co_return;
        }
    }
}
