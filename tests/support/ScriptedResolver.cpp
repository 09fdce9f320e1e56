/*
 * Each resolve() call is logged first, then takes the oldest hold for its id, or failing that the
 * oldest queued answer.
 */
#include "ScriptedResolver.h"

bool ScriptedResolver::release(const QString &id, std::optional<APIError> error)
{
    // A hold that no call has taken yet is not in m_open, so releasing it too early returns false.
    auto &open = m_open[id];
    if (open.empty())
        return false;
    OneShot<std::optional<APIError>> answer = open.front();
    open.pop_front();
    answer.set(error);
    return true;
}

QCoro::Task<std::optional<APIError>> ScriptedResolver::resolve(QString id, QString action)
{
    calls.append({id, action, m_clock->elapsedMs()});
    auto &holds = m_holds[id];
    if (!holds.empty()) {
        OneShot<std::optional<APIError>> answer = holds.front();
        holds.pop_front();
        // Listed before the wait begins, so release() can find it while this call is suspended.
        m_open[id].push_back(answer);
        co_return co_await answer;
    }
    auto &answers = m_answers[id];
    if (answers.empty())
        co_return std::nullopt;
    const std::optional<APIError> error = answers.front();
    answers.pop_front();
    co_return error;
}

QCoro::Task<> ScriptedResolver::sendCancelReason(QString id, QString reason)
{
    reasons.append({id, reason});
    co_return;
}
