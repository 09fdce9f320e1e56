// Each goal page's conversation: its thread store, chat session and poller,
// and when the person last left the page.
#include "app/goals/GoalsArea.h"

#include "base/Backoff.h"
#include "base/Clock.h"
#include "base/Spawn.h"
#include "conversation/ChatSession.h"
#include "goals/GoalChat.h"

#include <QRandomGenerator>
#include <QSettings>
#include <QUrl>

#include <cmath>

namespace {

// Every third pass also refreshes the goals and the home page.
constexpr int passesPerWideRefresh = 3;
// Added only after a failed read, so that clients failing together do not all retry at the same
// instant.
constexpr double maxJitterSeconds = 0.5;

} // namespace

// The signed-out client is made on first need and shared by all goals until `dropThreads`. Chats
// and stores are built on the pointer returned here, so they must go before the client does.
APIClient *GoalsArea::threadClient()
{
    if (m_session && m_session->api)
        return m_session->api;
    if (!m_threadSetup.baseURL.isValid())
        return nullptr;
    // Signed out: a client that sends no token.
    if (!m_signedOutClient)
        m_signedOutClient = std::make_unique<APIClient>(m_threadSetup.baseURL, APIClient::TokenSource(),
                                                        m_threadSetup.options);
    return m_signedOutClient.get();
}

// The map owns the chat, and the pointer returned holds until `dropThreads`. When there is no
// client nothing is stored, so a later call tries again.
ChatSession *GoalsArea::goalChat(const QString &goalId)
{
    if (const auto found = m_goalChats.find(goalId); found != m_goalChats.end())
        return found->second.get();
    APIClient *api = threadClient();
    if (!api)
        return nullptr;
    auto chat = std::make_unique<ChatSession>(std::make_shared<GoalChatPoster>(api, goalId), client(), m_time,
                                              &GoalChat::isReply);
    ChatSession *made = chat.get();
    m_goalChats.emplace(goalId, std::move(chat));
    return made;
}

ThreadStore *GoalsArea::goalThread(const QString &goalId)
{
    if (const auto found = m_goalThreads.find(goalId); found != m_goalThreads.end())
        return found->second.get();
    // The chat comes first because the store feeds it: each payload the store takes in is passed
    // to `observe`. Without a client there is no chat, and so no thread either.
    QPointer<ChatSession> chat(goalChat(goalId));
    if (!chat)
        return nullptr;
    DashStores::Session setup;
    setup.api = threadClient();
    // The root's gate: a read answering after sign-out writes nothing back.
    if (m_threadSetup.cache)
        setup.cache = m_threadSetup.cache();
    setup.client = client();
    setup.clock = m_time;
    // The path and cache key encode the id, so no id adds query items or path parts.
    std::unique_ptr<ThreadStore> store = DashStores::makeGoalThread(setup, goalId);
    QPointer<GoalsArea> self(this);
    // A refusal while signed out is ignored, as there is no session to reject.
    store->setOnUnauthorized([self] {
        if (self && self->m_session)
            self->m_ways.rejected();
    });
    store->setOnChange([chat](const ThreadPayload &payload) {
        if (chat)
            chat->observe(payload.items);
    });
    ThreadStore *made = store.get();
    m_goalThreads.emplace(goalId, std::move(store));
    return made;
}

void GoalsArea::openGoalThread(const QString &goalId)
{
    if (goalId.isEmpty())
        return;
    ThreadStore *store = goalThread(goalId);
    if (!store)
        return;
    // A running poller is cancelled before its token is replaced; otherwise two loops would read
    // the same thread and the older could no longer be stopped. The query is set only when no
    // poller was running, so a restart does not repeat it.
    if (const auto running = m_goalPollers.find(goalId); running != m_goalPollers.end())
        running->cancel();
    else
        store->setNextQuery(QStringLiteral("open=1"));
    CancelToken cancel;
    m_goalPollers.insert(goalId, cancel);
    spawn(runGoalPoller(this, store, cancel));
}

// Cancelling ends the loop, which holds a copy of the token; erasing makes `isPollingGoal` false.
// Without a poller nothing happens.
void GoalsArea::stopGoalPolling(const QString &goalId)
{
    if (const auto running = m_goalPollers.find(goalId); running != m_goalPollers.end()) {
        running->cancel();
        m_goalPollers.erase(running);
    }
}

// Reads the thread at once, then sleeps and repeats until the token is cancelled or the area is
// gone. While the window is locked the loop keeps sleeping but reads nothing, so polling resumes
// by itself after unlocking.
QCoro::Task<> GoalsArea::runGoalPoller(QPointer<GoalsArea> self, QPointer<ThreadStore> store, CancelToken cancel)
{
    int passes = 0;
    double wait = goalPollSeconds;
    while (!cancel.isCancelled() && self) {
        bool ok = true;
        if (store && !self->locked()) {
            ok = co_await store->refresh(false, false, cancel);
            if (cancel.isCancelled() || !self)
                co_return;
            // Only passes that read the thread are counted, failed ones too, so the wide read
            // comes on the 3rd, 6th and 9th.
            if (++passes % passesPerWideRefresh == 0) {
                // Both start together; a missing store counts as done.
                std::vector<QCoro::Task<bool>> reads;
                for (ResourceStoreBase *wide : {static_cast<ResourceStoreBase *>(self->goals()),
                                                static_cast<ResourceStoreBase *>(self->home())}) {
                    if (wide)
                        reads.push_back(wide->refresh(false, false, cancel));
                }
                // Their results are not kept: only the thread's own read decides the next wait.
                for (auto &read : reads)
                    co_await read;
                if (cancel.isCancelled() || !self)
                    co_return;
                if (self->m_session)
                    self->m_ways.checkHomeLayout();
            }
        }
        // Each failure in a row doubles the wait up to the ceiling, 5 to 10 to 20 seconds, and one
        // good or locked pass brings it back to 5.
        wait = ok ? goalPollSeconds : std::min(wait * 2, Backoff::defaultCeiling);
        const double jitter = ok ? 0 : QRandomGenerator::global()->bounded(maxJitterSeconds);
        Clock *clock = self->m_time;
        const bool slept = co_await clock->sleep(wait + jitter, cancel);
        if (!slept)
            co_return;
    }
}

// Needs a session and an unlocked window. The arguments are copies because the caller's strings
// may be gone before the send ends.
QCoro::Task<> GoalsArea::sendToGoal(QString goalId, QString text)
{
    if (!canAct() || goalId.isEmpty())
        co_return;
    QPointer<GoalsArea> self(this);
    QPointer<ChatSession> chat(goalChat(goalId));
    if (!chat)
        co_return;
    co_await chat->send(text);
    // The chat goes with every session change; its thread must not be made for the next session.
    if (!self || !chat)
        co_return;
    if (ThreadStore *thread = self->goalThread(goalId))
        co_await thread->refresh(true, false);
}

// The order matters: pollers are cancelled before the stores they read are destroyed, and the
// signed-out client goes last because chats and stores were built on it.
void GoalsArea::dropThreads()
{
    for (CancelToken &poller : m_goalPollers)
        poller.cancel();
    m_goalPollers.clear();
    m_goalThreads.clear();
    m_goalChats.clear();
    m_signedOutClient.reset();
}

// For client "c1" and goal "a/b" the key is "vezaru.goalSeen.c1.a%2Fb"; a bare slash would open a
// group in QSettings.
QString GoalsArea::goalSeenKey(const QString &goalId) const
{
    // Encoded so an id cannot reach into another settings group.
    return QStringLiteral("vezaru.goalSeen.") + client() + u'.' + QString::fromLatin1(QUrl::toPercentEncoding(goalId));
}

std::optional<QDateTime> GoalsArea::goalSeen(const QString &goalId) const
{
    if (!defaults() || goalId.isEmpty())
        return std::nullopt;
    const QVariant stored = defaults()->value(goalSeenKey(goalId));
    bool ok = false;
    const double seconds = stored.toDouble(&ok);
    // A missing entry, text that is no number, and "inf" or "nan" all read as never seen;
    // converting a value that is not finite to an integer would be undefined.
    if (!stored.isValid() || !ok || !std::isfinite(seconds))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000), Qt::UTC);
}

void GoalsArea::markGoalSeen(const QString &goalId, const QDateTime &at)
{
    if (!defaults() || goalId.isEmpty())
        return;
    // Stored as seconds since the epoch with a fraction: 1500 ms is written as 1.5, and `goalSeen`
    // multiplies it back to 1500.
    defaults()->setValue(goalSeenKey(goalId), double(at.toMSecsSinceEpoch()) / 1000.0);
}
