/*
 * Reads the connections reply, handing one parsed value to both the state reader and the
 * connectable reader so the two describe the same moment, and asks for sign-in links, which leave
 * here only after the host check.
 */
#include "learning/ConnectCalls.h"

#include "base/Log.h"
#include "learning/ConnectCatalog.h"
#include "net/APIClient.h"

namespace ConnectCalls {

QCoro::Task<std::optional<Connections>> connections(APIClient *api)
{
    if (!api)
        co_return std::nullopt;
    const APIResult<FetchResult> answer = co_await api->fetch(QStringLiteral("connections"));
    if (!answer) {
        Log::write([&] { qCWarning(logAPI) << "could not read the connections:" << answer.error(); });
        co_return std::nullopt;
    }
    if (answer->notModified)
        co_return std::nullopt;
    const Decoded<JSONValue> reply = JSONValue::fromJson(answer->data);
    if (!reply)
        co_return std::nullopt;
    // The read still succeeds when connectable is none: the states stand and only the list of ids
    // is unknown.
    co_return Connections{ConnectApps::states(*reply), ConnectCatalog::connectable(*reply)};
}

QCoro::Task<APIResult<std::optional<QUrl>>> connectLink(APIClient *api, QString provider, QString host)
{
    if (!api)
        co_return APIError::unreachable();
    JSONValue::Object body;
    body.insert(QStringLiteral("provider"), provider);
    const APIResult<JSONValue> answer = co_await api->postDash(QStringLiteral("connect-link"), std::move(body));
    if (!answer)
        co_return answer.error();
    const JSONValue *url = answer->find(QStringLiteral("url"));
    const std::optional<QString> link = url ? url->stringValue() : std::nullopt;
    const std::optional<QUrl> accepted = ConnectApps::signInURL(link, host);
    // A reply without a string url ends as an empty success with no log line; only a link that
    // came and was refused is logged.
    if (link && !accepted)
        Log::write([&] { qCWarning(logAPI) << "refused a connect link that is not on" << host; });
    co_return accepted;
}

} // namespace ConnectCalls
