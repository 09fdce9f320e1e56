/*
 * Gives the chat view its rows, its send state and its problem text, and passes sends, retries and
 * discards on to the current chat session. A change of stores rewires everything through retarget,
 * which ends in refresh; a new thread value goes through refresh alone, and session signals emit
 * changed directly. The getters read the thread store and session afresh on every call, so the
 * view is right as long as changed follows each change.
 */
#include "app/ConversationArea.h"

#include "app/AppModel.h"
#include "base/Spawn.h"

#include <QUuid>

ConversationArea::ConversationArea(AppModel *model)
    : QObject(model), m_model(model), m_messages(new ThreadListModel(this))
{
    connect(model, &AppModel::storesChanged, this, &ConversationArea::retarget);
    retarget();
}

// Old links go first: a thread or session that outlives the switch would otherwise keep reporting
// here, and wiring the same one again would make each signal arrive twice.
void ConversationArea::retarget()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_chat = m_model->chat();
    // A problem belongs to the session it arose in, so it does not carry over to the next one.
    setProblem({});
    if (ThreadStore *thread = m_model->threadStore())
        m_links << connect(thread, &ResourceStoreBase::valueChanged, this, &ConversationArea::refresh);
    if (m_chat) {
        for (auto changed :
             {&ChatSession::outgoingChanged, &ChatSession::isSendingChanged, &ChatSession::waitingSinceChanged})
            m_links << connect(m_chat.data(), changed, this, &ConversationArea::changed);
    }
    // Runs even with no thread or session, which empties the rows and makes the view read every
    // property again.
    refresh();
}

void ConversationArea::refresh()
{
    const ThreadStore *thread = m_model->threadStore();
    const auto &session = m_model->session();
    // Rows need both a loaded thread and a session, whose client is handed to the list; if either
    // is missing the list is emptied rather than left showing old rows.
    if (thread && thread->value() && session)
        m_messages->update(thread->value()->items, session->client);
    else
        m_messages->clear();
    Q_EMIT changed();
}

bool ConversationArea::loaded() const
{
    const ThreadStore *thread = m_model->threadStore();
    return thread && thread->value();
}

QVariantList ConversationArea::outgoing() const
{
    return m_chat ? m_chat->outgoingForView() : QVariantList();
}

bool ConversationArea::sending() const
{
    return m_chat && m_chat->isSending();
}

bool ConversationArea::waitingForReply() const
{
    return m_chat && m_chat->waitingSince().has_value();
}

bool ConversationArea::send(const QString &text)
{
    if (m_model->locked()) {
        setProblem(AppModel::lockedText);
        return false;
    }
    if (!m_chat)
        return false;
    if (const auto refused = ChatSession::refusal(text)) {
        setProblem(*refused);
        return false;
    }
    setProblem({});
    // True means the message was handed over, not that it arrived; a failure reported later
    // reaches the view through runSend and problem.
    spawn(runSend(this, m_chat, text));
    return true;
}

// Static, with guarded pointers, because the area may be destroyed while the send is awaited; self
// must be checked before it is touched again.
QCoro::Task<> ConversationArea::runSend(QPointer<ConversationArea> self, QPointer<ChatSession> chat, QString text)
{
    const std::optional<QString> said = co_await chat->send(std::move(text));
    // Only the session the message went to may report on it.
    if (self && said && self->m_chat == chat)
        self->setProblem(*said);
}

void ConversationArea::retry(const QString &id)
{
    if (m_chat)
        m_chat->retry(QUuid::fromString(id));
}

void ConversationArea::discard(const QString &id)
{
    if (m_chat)
        m_chat->discard(QUuid::fromString(id));
}

void ConversationArea::follow()
{
    m_model->followThread();
}

void ConversationArea::stopFollowing()
{
    m_model->stopFollowingThread();
}

// Setting the same text again emits nothing, so clearing an already empty problem costs the view
// no update.
void ConversationArea::setProblem(const QString &problem)
{
    if (problem == m_problem)
        return;
    m_problem = problem;
    Q_EMIT problemChanged();
}
