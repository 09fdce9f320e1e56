/*
 * Runs the learning pages' requests through three helpers: one fetches a raw body, one builds on
 * it and decodes the envelope into a type, and one posts a body and reduces the reply to success
 * or failure. The public functions choose the path, type and body. The cause of a failure stops in
 * the helpers, so callers see an empty or false answer and cannot tell one cause from another.
 */
#include "learning/LearningCalls.h"

#include "base/Log.h"
#include "learning/Trust.h"
#include "net/APIClient.h"

namespace LearningCalls {

namespace {

// The whole body of a plain GET of a dash path; nothing on any failure.
QCoro::Task<std::optional<QByteArray>> bytes(APIClient *api, QString path)
{
    if (!api)
        co_return std::nullopt;
    // The path is a by-value parameter, so the coroutine holds its own copy while suspended and
    // can still log it afterwards.
    const APIResult<FetchResult> answer = co_await api->fetch(path);
    if (!answer) {
        Log::write([&] { qCWarning(logAPI) << "could not read" << path << answer.error(); });
        co_return std::nullopt;
    }
    if (answer->notModified) // asked without an entity tag: not expected
        co_return std::nullopt;
    co_return answer->data;
}

template <typename T> QCoro::Task<std::optional<T>> payload(APIClient *api, QString path)
{
    const std::optional<QByteArray> body = co_await bytes(api, path);
    if (!body)
        co_return std::nullopt;
    // Reached only with a body in hand, so the log line below means a reply that did not decode,
    // not a failed request.
    APIResult<T> decoded = APIClient::decodeEnvelope<T>(*body);
    if (!decoded) {
        Log::write([&] { qCWarning(logAPI) << "could not read" << path << decoded.error(); });
        co_return std::nullopt;
    }
    co_return std::move(decoded).value();
}

QCoro::Task<bool> write(APIClient *api, QString path, JSONValue::Object body)
{
    if (!api)
        co_return false;
    const APIResult<JSONValue> answer = co_await api->postDash(path, std::move(body));
    if (!answer)
        Log::write([&] { qCWarning(logAPI) << "write to" << path << "failed:" << answer.error(); });
    co_return answer.ok();
}

} // namespace

QCoro::Task<std::optional<MemoryFactsPayload>> memoryFacts(APIClient *api)
{
    return payload<MemoryFactsPayload>(api, QStringLiteral("memory-facts"));
}

QCoro::Task<bool> decideMemoryStage(APIClient *api, QString id, bool keep)
{
    // Checked here because write sends whatever body it is given.
    if (id.isEmpty())
        co_return false;
    co_return co_await write(api, QStringLiteral("memory-stage"), MemoryFactsPayload::reviewBody(id, keep));
}

QCoro::Task<std::optional<CorrectionRulesPayload>> correctionRules(APIClient *api)
{
    return payload<CorrectionRulesPayload>(api, QStringLiteral("correction-rules"));
}

QCoro::Task<bool> setCorrectionRule(APIClient *api, QString id, bool activate)
{
    if (id.isEmpty())
        co_return false;
    co_return co_await write(api, QStringLiteral("correction-rule"), CorrectionRulesPayload::actionBody(id, activate));
}

QCoro::Task<std::optional<TaughtSkillsPayload>> taughtSkills(APIClient *api)
{
    return payload<TaughtSkillsPayload>(api, QStringLiteral("taught-skills"));
}

QCoro::Task<bool> setTaughtSkill(APIClient *api, JSONValue::Object body)
{
    // The body goes out as the caller built it, so it must be complete before this call.
    return write(api, QStringLiteral("taught-skill"), std::move(body));
}

QCoro::Task<std::optional<TrustPayload>> trust(APIClient *api)
{
    return payload<TrustPayload>(api, QStringLiteral("trust"));
}

QCoro::Task<std::optional<QByteArray>> trustExport(APIClient *api, int days)
{
    // Goes through bytes rather than payload, as the key does below, so the caller gets the body
    // undecoded.
    return bytes(api, Trust::exportPath(days));
}

QCoro::Task<std::optional<QByteArray>> trustKey(APIClient *api)
{
    return bytes(api, QStringLiteral("trust-key"));
}

} // namespace LearningCalls
