// The conversation area's session: the chat it makes from the bundle, and the
// follower that reads the thread again while the conversation is on screen.
#include "app/conversation/ConversationArea.h"

#include "base/Backoff.h"
#include "base/Clock.h"
#include "base/Spawn.h"
#include "conversation/ChatPoster.h"
#include "conversation/ChatSession.h"

ConversationArea::~ConversationArea()
{
    // Links first: the chat must not reach a half-gone area as it goes.
    dropSession();
}

void ConversationArea::beginSession(SessionBundle session)
{
    const bool hadFiles = !m_files.isEmpty() || !m_fileNote.isEmpty();
    dropSession();
    if (hadFiles)
        Q_EMIT filesChanged();
    m_session = std::move(session);
    m_chat = std::make_unique<ChatSession>(std::make_shared<APIChatPoster>(m_session->api), m_session->client,
                                           m_session->time);
    // Every read of the thread tells the chat which of its messages arrived.
    QPointer<ChatSession> chat(m_chat.get());
    m_session->thread->setOnChange([chat](const ThreadPayload &payload) {
        if (chat)
            chat->observe(payload.items);
    });
    retarget();
}

void ConversationArea::endSession()
{
    const bool hadFiles = !m_files.isEmpty() || !m_fileNote.isEmpty();
    dropSession();
    if (hadFiles)
        Q_EMIT filesChanged();
    retarget();
}

void ConversationArea::dropSession()
{
    stopFollowingThread();
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    // Another session is another conversation: nothing picked for this one carries over.
    m_stoppedTurn.reset();
    m_replyFiles.clear();
    m_files.clear();
    m_attached->clear();
    m_fileNote.clear();
    m_chat.reset();
    m_outgoing->clear();
    m_session.reset();
}

ClientClock ConversationArea::clock() const
{
    // Signed out no row shows a time; this computer's clock will do.
    return m_session ? m_session->clock() : ClientClock();
}

void ConversationArea::followThread()
{
    if (!m_session || m_ways.offline())
        return;
    stopFollowingThread();
    const CancelToken cancel;
    m_follower = cancel;
    spawn(runFollower(this, m_session->time, cancel));
}

void ConversationArea::stopFollowingThread()
{
    if (m_follower) {
        m_follower->cancel();
        m_follower.reset();
    }
}

QCoro::Task<> ConversationArea::runFollower(QPointer<ConversationArea> self, Clock *clock, CancelToken cancel)
{
    Backoff backoff = Backoff::make(followEvery);
    while (self && !cancel.isCancelled()) {
        ++self->m_passesRunning;
        const FollowPass pass = co_await followPass(self);
        if (!self)
            co_return;
        --self->m_passesRunning;
        // A cancelled follower's session may be gone: nothing of it is read after this.
        if (cancel.isCancelled() || !self->m_session)
            co_return;
        backoff.step(!pass.ok);
        const double wait = pass.ok ? pass.wait : backoff.current + self->m_ways.jitter();
        if (!co_await clock->sleep(wait, cancel))
            co_return;
    }
}

QCoro::Task<ConversationArea::FollowPass> ConversationArea::followPass(QPointer<ConversationArea> self)
{
    bool ok = true;
    // A locked or hidden window reads nothing, so nobody's messages load unseen.
    if (self->m_session && !self->m_session->locked() && self->m_ways.windowShown()) {
        if (ThreadStore *store = self->threadStore())
            ok = co_await store->refresh(false, false);
        if (!self)
            co_return FollowPass{true, followEvery};
    }
    const ThreadStore *store = self->threadStore();
    const std::optional<ThreadPayload> *held = store ? &store->value() : nullptr;
    const bool running = held && *held && (*held)->turn.has_value();
    const bool partial = held && *held && (*held)->partial.has_value();
    co_return FollowPass{ok, ThreadPayload::pollDelay(running, partial, self->waitingForReply())};
}
