// One-off reads and writes of the learned, rules, skills and trust pages.
// Nothing is sent while the window is locked or without a session.
#include "app/AppModel.h"

#include "learning/LearningCalls.h"

// Passes the requests of the learning pages on to LearningCalls once the window is unlocked and a
// client exists. A refused read gives no value and a refused write gives false, so callers need no
// check of their own before asking. Forgetting a fact takes another path: it is sent as a message
// through the chat session.
QCoro::Task<std::optional<MemoryFactsPayload>> AppModel::loadMemoryFacts()
{
    if (m_locked || !m_api)
        co_return std::nullopt;
    co_return co_await LearningCalls::memoryFacts(m_api.get());
}

// False also covers the case where nothing was sent because of the lock or a missing client.
QCoro::Task<bool> AppModel::decideMemoryStage(QString factId, bool keep)
{
    if (m_locked || !m_api)
        co_return false;
    co_return co_await LearningCalls::decideMemoryStage(m_api.get(), factId, keep);
}

QCoro::Task<std::optional<QByteArray>> AppModel::exportTrust(int days)
{
    if (m_locked || !m_api)
        co_return std::nullopt;
    co_return co_await LearningCalls::trustExport(m_api.get(), days);
}

QCoro::Task<std::optional<QByteArray>> AppModel::trustKey()
{
    if (m_locked || !m_api)
        co_return std::nullopt;
    co_return co_await LearningCalls::trustKey(m_api.get());
}

QCoro::Task<std::optional<CorrectionRulesPayload>> AppModel::loadCorrectionRules()
{
    if (m_locked || !m_api)
        co_return std::nullopt;
    co_return co_await LearningCalls::correctionRules(m_api.get());
}

QCoro::Task<bool> AppModel::setCorrectionRule(QString ruleId, bool activate)
{
    if (m_locked || !m_api)
        co_return false;
    co_return co_await LearningCalls::setCorrectionRule(m_api.get(), ruleId, activate);
}

QCoro::Task<std::optional<TaughtSkillsPayload>> AppModel::loadTaughtSkills()
{
    if (m_locked || !m_api)
        co_return std::nullopt;
    co_return co_await LearningCalls::taughtSkills(m_api.get());
}

QCoro::Task<bool> AppModel::setTaughtSkill(JSONValue::Object body)
{
    if (m_locked || !m_api)
        co_return false;
    co_return co_await LearningCalls::setTaughtSkill(m_api.get(), std::move(body));
}

// For the fact "likes tea" the message sent is "forget likes tea". An empty fact is dropped, since
// the message would name nothing to forget.
QCoro::Task<> AppModel::forget(QString fact)
{
    if (m_locked || fact.isEmpty())
        co_return;
    // Without a chat the conversation is opened but nothing is sent, and the fact is not kept for
    // later.
    if (!chat()) {
        talk();
        co_return;
    }
    // The service reads this as an ordinary message of the conversation.
    QPointer<AppModel> self(this);
    QPointer<ChatSession> chat(this->chat());
    co_await chat->send(QStringLiteral("forget ") + fact);
    // The conversation opens only after the send has finished.
    if (self)
        self->talk();
}
