/*
 * Runs the talk bar by joining a VoiceInput, the home area's conversation and a ChatSession.
 * Dictated text gathers in m_heard; a second tap sends it to the watched chat, while dictation
 * that ends by itself, or has no chat to go to, is handed over as a prefilled conversation. After
 * a send, m_waiting stays set until the chat's waitingSince goes from a time to none, which raises
 * m_replied. sessionMoved has to run when the session changes, because that is where the chat gets
 * wired.
 */
#include "app/home/HomeTalk.h"

#include "app/conversation/ConversationArea.h"
#include "app/home/HomeArea.h"
#include "base/Spawn.h"
#include "conversation/ChatSession.h"
#include "voice/VoiceInput.h"

HomeTalk::HomeTalk(HomeArea *home, SpeechEngine *speech)
    : QObject(home), m_home(home), m_voice(new VoiceInput(speech, this))
{
    // Each heard text replaces the one before it, so m_heard holds the latest text and not a
    // running sum.
    connect(m_voice, &VoiceInput::heard, this, [this](const QString &text) { m_heard = text; });
    connect(m_voice, &VoiceInput::stateChanged, this, &HomeTalk::recordingChanged);
    connect(m_voice, &VoiceInput::errorChanged, this, &HomeTalk::voiceFailed);
}

const SessionBundle *HomeTalk::session() const
{
    return m_home->session();
}

void HomeTalk::sessionMoved()
{
    watchChat();
    Q_EMIT namesChanged();
}

QString HomeTalk::name() const
{
    const SessionBundle *session = this->session();
    // A payload ends the search even when its cos is empty; the later names are tried when there
    // is no payload at all.
    if (const HomeStore *crew = session ? session->homeIfOffered() : nullptr; crew && crew->value())
        return crew->value()->owner.cos;
    if (const QString given = session ? m_home->ways().assistantName() : QString(); !given.isEmpty())
        return given;
    return fallbackName;
}

QString HomeTalk::microphoneLabel() const
{
    return (recording() ? QStringLiteral("Stop and send to ") : QStringLiteral("Speak to ")) + name();
}

bool HomeTalk::recording() const
{
    // Starting counts: the button already offers to stop.
    return m_voice->isActive();
}

void HomeTalk::voiceFailed()
{
    // The bar has no line of its own for it: the sentence comes as a toast,
    // which is read out as it comes.
    const QString error = m_voice->error();
    const SessionBundle *session = this->session();
    // errorChanged can also arrive with an empty error, and that must not raise a blank toast.
    if (error.isEmpty() || !session)
        return;
    session->toast(error);
}

void HomeTalk::openTalk()
{
    if (session())
        m_home->ways().openChief(std::nullopt, true);
}

void HomeTalk::microphone()
{
    if (recording()) {
        stopAndSend();
        return;
    }
    // A new dictation starts from nothing, not from an earlier one's words.
    m_heard.clear();
    m_voice->start();
}

void HomeTalk::stopAndSend()
{
    // While m_stopping is set, a state change raised inside stop() does not make recordingChanged
    // hand the words over, which would empty m_heard before it is read below.
    m_stopping = true;
    m_voice->stop();
    m_stopping = false;
    const QString text = m_heard.trimmed();
    m_heard.clear();
    if (text.isEmpty())
        return;
    const SessionBundle *session = this->session();
    // Words that cannot be sent now are not dropped: handOver offers them to the composer, as long
    // as there is a session.
    if (!session || session->locked() || !m_chat) {
        handOver(text);
        return;
    }
    // Waiting is set before the send starts, since waitingSinceChanged ignores a reply that ends
    // while m_waiting is false.
    setWaiting(true);
    m_home->conversation()->followThread();
    // Remembered so that stopOwnFollower can later tell this follower from one started elsewhere.
    m_follower = m_home->conversation()->threadFollower();
    spawn(runSend(m_chat, text));
}

void HomeTalk::recordingChanged()
{
    Q_EMIT stateChanged();
    // Dictation that ended by itself keeps its words for the composer.
    if (!m_stopping && !recording()) {
        const QString text = m_heard.trimmed();
        // Cleared before the handover, so a further state change finds nothing and cannot hand
        // over the same words twice.
        m_heard.clear();
        if (!text.isEmpty())
            handOver(text);
    }
}

void HomeTalk::handOver(const QString &text)
{
    if (session())
        m_home->ways().openChief(text, true);
}

// Static, with its arguments held by value, so the send does not depend on this object or the
// caller's string staying alive.
QCoro::Task<> HomeTalk::runSend(QPointer<ChatSession> chat, QString text)
{
    if (chat)
        co_await chat->send(text);
}

void HomeTalk::watchChat()
{
    ChatSession *chat = session() ? m_home->conversation()->chat() : nullptr;
    if (chat == m_chat && m_chatLink)
        return;
    disconnect(m_chatLink);
    m_chat = chat;
    // Seeded from the new chat, so a wait left over from the previous chat is not taken for a
    // reply in this one.
    m_lastWaitingSince = chat ? chat->waitingSince() : std::nullopt;
    if (chat)
        m_chatLink = connect(chat, &ChatSession::waitingSinceChanged, this, &HomeTalk::waitingSinceChanged);
}

void HomeTalk::waitingSinceChanged()
{
    const std::optional<QDateTime> before = m_lastWaitingSince;
    const std::optional<QDateTime> after = m_chat ? m_chat->waitingSince() : std::nullopt;
    // Stored before the early return, so every change becomes the next call's "before". From none
    // to 10:00 is a wait beginning and 10:00 to 10:05 is still a wait; 10:00 to none is the reply.
    m_lastWaitingSince = after;
    if (!m_waiting || !before || after)
        return;
    setWaiting(false);
    setReplied(true);
    if (session())
        m_home->ways().announce(name() + QStringLiteral(" replied. Open to read."));
}

void HomeTalk::openReply()
{
    setReplied(false);
    if (session())
        m_home->ways().openChief(std::nullopt, false);
}

void HomeTalk::closeReply()
{
    setReplied(false);
    stopOwnFollower();
}

void HomeTalk::close()
{
    if (recording()) {
        // Same guard as in stopAndSend: without it the stop could open the conversation while the
        // person is leaving the page.
        m_stopping = true;
        m_voice->stop();
        m_stopping = false;
        // Words cut off by leaving wait in the composer rather than being lost.
        const QString text = m_heard.trimmed();
        m_heard.clear();
        if (!text.isEmpty() && session())
            m_home->conversation()->setPrefill(text);
    }
    if (m_waiting || m_replied)
        stopOwnFollower();
    setReplied(false);
}

void HomeTalk::stopOwnFollower()
{
    // The chief page may have started a follower of its own meanwhile: leave that one.
    const bool signedIn = session() != nullptr;
    const std::optional<CancelToken> running = signedIn ? m_home->conversation()->threadFollower() : std::nullopt;
    // Tokens are matched by their signal; a follower that has replaced ours has another signal and
    // keeps running.
    if (m_follower && running && running->signal() == m_follower->signal())
        m_home->conversation()->stopFollowingThread();
    m_follower.reset();
}

void HomeTalk::setWaiting(bool waiting)
{
    if (waiting == m_waiting)
        return;
    m_waiting = waiting;
    Q_EMIT stateChanged();
}

void HomeTalk::setReplied(bool replied)
{
    if (replied == m_replied)
        return;
    m_replied = replied;
    Q_EMIT stateChanged();
}
