// Each goal page's conversation: its thread store, chat session and poller,
// and when the person last left the page.
#include "app/AppModel.h"

#include "base/Backoff.h"
#include "base/Log.h"
#include "base/Spawn.h"
#include "goals/GoalChat.h"

#include <QRandomGenerator>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace {

// Every third pass also refreshes the goals and the home page.
constexpr int passesPerWideRefresh = 3;
// Upper bound of the random delay, which is added only after a failed pass.
constexpr double maxJitterSeconds = 0.5;

} // namespace

// The signed-out client is built on first use and then shared by the goal chats and threads until
// clearGoalThreads drops it.
APIClient *AppModel::goalClient()
{
    if (m_api)
        return m_api.get();
    // Signed out: a client that sends no token.
    if (!m_signedOutClient)
        m_signedOutClient = std::make_unique<APIClient>(m_baseURL, APIClient::TokenSource(), clientOptions());
    return m_signedOutClient.get();
}

// Makes one chat per goal and returns it again on later calls. The client and the session's name
// are fixed at creation, so a chat must not outlive its session. The map owns it; callers only
// borrow the pointer.
ChatSession *AppModel::goalChat(const QString &goalId)
{
    if (const auto found = m_goalChats.find(goalId); found != m_goalChats.end())
        return found->second.get();
    auto chat = std::make_unique<ChatSession>(std::make_shared<GoalChatPoster>(goalClient(), goalId),
                                              m_session ? m_session->client : QString(), m_clock, &GoalChat::isReply);
    ChatSession *made = chat.get();
    m_goalChats.emplace(goalId, std::move(chat));
    return made;
}

// Makes one store per goal, together with the goal's chat, because the store hands its payloads to
// that chat. The map keeps ownership here too.
ThreadStore *AppModel::goalThread(const QString &goalId)
{
    if (const auto found = m_goalThreads.find(goalId); found != m_goalThreads.end())
        return found->second.get();
    QPointer<ChatSession> chat(goalChat(goalId));
    DashStores::Session setup;
    setup.api = goalClient();
    // The model's gate: a read answering after sign-out writes nothing back.
    setup.cache = SnapshotCache(m_cacheDirectory, m_cacheGate);
    setup.client = m_session ? m_session->client : QString();
    setup.clock = m_clock;
    // The path and cache key encode the id, so no id adds query items or path parts.
    std::unique_ptr<ThreadStore> store = DashStores::makeGoalThread(setup, goalId);
    QPointer<AppModel> self(this);
    store->setOnUnauthorized([self] {
        if (self)
            self->sessionRejected();
    });
    // The chat watches each changed payload through a guarded pointer, since chat and store are
    // owned by separate maps and either may go first.
    store->setOnChange([chat](const ThreadPayload &payload) {
        if (chat)
            chat->observe(payload.items);
    });
    ThreadStore *made = store.get();
    m_goalThreads.emplace(goalId, std::move(store));
    return made;
}

// Leaves one live poller per goal: a second call cancels the first loop and starts a new one,
// whose first read happens without delay. The open=1 query is set only if no poller was
// registered, so a restart does not count as another opening.
void AppModel::openGoalThread(const QString &goalId)
{
    if (goalId.isEmpty())
        return;
    ThreadStore *store = goalThread(goalId);
    if (const auto running = m_goalPollers.find(goalId); running != m_goalPollers.end())
        running->cancel();
    else
        store->setNextQuery(QStringLiteral("open=1"));
    CancelToken cancel;
    m_goalPollers.insert(goalId, cancel);
    spawn(runGoalPoller(this, store, cancel));
}

void AppModel::stopGoalPolling(const QString &goalId)
{
    if (const auto running = m_goalPollers.find(goalId); running != m_goalPollers.end()) {
        running->cancel();
        // Removing the entry matters as well as cancelling: the next openGoalThread then finds no
        // poller and sets the opening query again.
        m_goalPollers.erase(running);
    }
}

QCoro::Task<> AppModel::runGoalPoller(QPointer<AppModel> self, QPointer<ThreadStore> store, CancelToken cancel)
{
    int passes = 0;
    double wait = goalPollSeconds;
    while (!cancel.isCancelled() && self) {
        bool ok = true;
        // While locked nothing is read and ok stays true, so the loop idles at the normal interval
        // and the pass counter stands still.
        if (store && !self->m_locked) {
            ok = co_await store->refresh(false, false, cancel);
            if (cancel.isCancelled() || !self)
                co_return;
            // Passes 3, 6, 9 and so on take the wide refresh. Failed thread reads are counted too.
            if (++passes % passesPerWideRefresh == 0) {
                // Both start together; a missing store counts as done.
                std::vector<QCoro::Task<bool>> reads;
                for (ResourceStoreBase *wide : {static_cast<ResourceStoreBase *>(self->goals()),
                                                static_cast<ResourceStoreBase *>(self->crew())}) {
                    if (wide)
                        reads.push_back(wide->refresh(false, false, cancel));
                }
                for (auto &read : reads)
                    co_await read;
                if (cancel.isCancelled() || !self)
                    co_return;
                self->checkHomeAvailability();
            }
        }
        // Each failure in a row doubles the wait up to the ceiling: after two failures it is four
        // times goalPollSeconds, unless the ceiling is lower. One good pass resets it. Only the
        // thread's own read counts here, not the wide ones.
        wait = ok ? goalPollSeconds : std::min(wait * 2, Backoff::defaultCeiling);
        const double jitter = ok ? 0 : QRandomGenerator::global()->bounded(maxJitterSeconds);
        Clock *clock = self->m_clock;
        const bool slept = co_await clock->sleep(wait + jitter, cancel);
        if (!slept)
            co_return;
    }
}

// Sends through the goal's chat, then rereads the thread once the send has finished.
QCoro::Task<> AppModel::sendToGoal(QString goalId, QString text)
{
    if (!canAct() || goalId.isEmpty())
        co_return;
    QPointer<AppModel> self(this);
    QPointer<ChatSession> chat(goalChat(goalId));
    co_await chat->send(text);
    // The chat goes with every session change; its thread must not be made for the next session.
    if (!self || !chat)
        co_return;
    co_await self->goalThread(goalId)->refresh(true, false);
}

// Pollers are cancelled before their stores go. The signed-out client is released last, because
// the stores and chats were built with a plain pointer to it.
void AppModel::clearGoalThreads()
{
    for (CancelToken &poller : m_goalPollers)
        poller.cancel();
    m_goalPollers.clear();
    m_goalThreads.clear();
    m_goalChats.clear();
    m_signedOutClient.reset();
}

// Needs a session, which both callers check first. An id such as "a/b" becomes "a%2Fb" in the key.
QString AppModel::goalSeenKey(const QString &goalId) const
{
    // Encoded so an id cannot reach into another settings group.
    return QStringLiteral("vezaru.goalSeen.") + m_session->client + u'.'
        + QString::fromLatin1(QUrl::toPercentEncoding(goalId));
}

// Gives nothing when no time was stored or the stored value is not a finite number. Times are kept
// in seconds, so 1.5 is read as 1500 milliseconds.
std::optional<QDateTime> AppModel::goalSeen(const QString &goalId) const
{
    if (!m_session || goalId.isEmpty())
        return std::nullopt;
    const QVariant stored = m_defaults->value(goalSeenKey(goalId));
    bool ok = false;
    const double seconds = stored.toDouble(&ok);
    if (!stored.isValid() || !ok || !std::isfinite(seconds))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000), Qt::UTC);
}

// Stores seconds with a fraction, the form goalSeen reads: 1500 milliseconds become 1.5.
void AppModel::markGoalSeen(const QString &goalId, const QDateTime &at)
{
    if (!m_session || goalId.isEmpty())
        return;
    m_defaults->setValue(goalSeenKey(goalId), double(at.toMSecsSinceEpoch()) / 1000.0);
}
