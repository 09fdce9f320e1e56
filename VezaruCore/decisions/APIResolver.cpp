#include "decisions/APIResolver.h"
#include "net/APIClient.h"

namespace {
const QString resolvePath = QStringLiteral("/api/dash/resolve");
const QString reasonPath = QStringLiteral("/api/dash/cancel-reason");

// Two string members, "pid" and the given key; values go out unchanged.
JSONValue::Object draftBody(const QString &id, const QString &key, const QString &value)
{
    return {{QStringLiteral("pid"), JSONValue(id)}, {key, JSONValue(value)}};
}

// A client that is gone (the session ended) could not have sent anything.
QCoro::Task<APIResult<JSONValue>> postTo(QPointer<APIClient> api, QString path, JSONValue::Object body)
{
    if (!api)
        co_return APIError::unreachable();
    co_return co_await api->post(path, body);
}
} // namespace

QCoro::Task<std::optional<APIError>> APIResolver::resolve(QString id, QString action)
{
    // Nothing of `this` is touched after the write: the resolver may be gone by then.
    const auto result = co_await postTo(m_api, resolvePath, draftBody(id, QStringLiteral("action"), action));
    if (result)
        co_return std::nullopt;
    co_return result.error();
}

QCoro::Task<> APIResolver::sendCancelReason(QString id, QString reason)
{
    // A reason that cannot be sent is lost without notice; nothing to retry.
    co_await postTo(m_api, reasonPath, draftBody(id, QStringLiteral("reason"), reason));
}
