/*
 * Turns a path, a method and an optional JSON body into one HTTP request, and the reply into JSON
 * or an APIError. request() builds it and adds the token, exchange() sends it and sorts the reply,
 * and error() maps a status outside 200 to 299. fetch() joins building and sending, and call()
 * reduces a success to Done. The check functions give an error for an identifier that does not
 * match and nothing for one that does, so an operation can stop before it builds a request.
 */
#include "groups/LiveTeamAPI.h"
#include "base/Log.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/TeamIds.h"
#include "net/APIAttempt.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// Deleted from the event loop: the last holder may let go while one of the
// manager's replies is still emitting.
std::shared_ptr<QNetworkAccessManager> ownManager()
{
    auto *manager = new QNetworkAccessManager();
    return std::shared_ptr<QNetworkAccessManager>(manager, [](QNetworkAccessManager *m) { m->deleteLater(); });
}

// The empty deleter leaves ownership with the caller. Holding this pointer does not keep a
// borrowed manager alive, so the caller must keep it until the requests have ended.
std::shared_ptr<QNetworkAccessManager> borrowed(QNetworkAccessManager *manager)
{
    return std::shared_ptr<QNetworkAccessManager>(manager, [](QNetworkAccessManager *) {});
}

std::optional<QString> stringAt(const JSONValue &body, const char *key)
{
    const JSONValue *value = body.find(QString::fromLatin1(key));
    return value ? value->stringValue() : std::nullopt;
}

// "code" wins over "reason"; each only when it is a JSON string.
std::optional<QString> errorCode(const JSONValue &body)
{
    if (auto code = stringAt(body, "code"))
        return code;
    return stringAt(body, "reason");
}

} // namespace

LiveTeamAPI::LiveTeamAPI(QUrl baseURL, TokenSource token, QNetworkAccessManager *session)
    : m_baseURL(std::move(baseURL)), m_token(std::move(token)), m_manager(session ? borrowed(session) : ownManager())
{ }

bool LiveTeamAPI::hasToken() const
{
    return m_token && !m_token().isEmpty();
}

APIResult<LiveTeamAPI::Request> LiveTeamAPI::request(const QString &path, const QByteArray &method) const
{
    // Usual URL resolution applies: with a base path of "/a/", the path "b" gives "/a/b" but "/b"
    // gives "/b". A base without a scheme stays relative and is refused below.
    const QUrl url = m_baseURL.resolved(QUrl(path));
    if (!url.isValid() || url.isRelative())
        return APIError::decoding(QStringLiteral("url"));

    QNetworkRequest request(url);
    // Qt counts this time while no bytes move, so a slow reply that keeps arriving may take longer
    // in total.
    request.setTransferTimeout(method == "GET" ? getTimeoutMs : writeTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The bearer token must never follow a redirect to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setRawHeader("x-kq", "1");
    request.setRawHeader("Accept", "application/json");

    // The token is read once, so the one tested is the one sent even if the sign-in changes
    // meanwhile.
    const QString token = m_token ? m_token() : QString();
    if (token.isEmpty())
        return APIError::unauthorized(); // never sent without a sign-in
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return Request{request, method, {}};
}

APIResult<LiveTeamAPI::Request> LiveTeamAPI::request(const QString &path, const QByteArray &method,
                                                     const JSONValue::Object &body) const
{
    auto built = request(path, method);
    if (!built)
        return built;
    Request request = *built;
    request.request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.body = JSONValue(body).toJson();
    return request;
}

QCoro::Task<APIResult<JSONValue>> LiveTeamAPI::send(Request request) const
{
    return exchange(m_manager, std::move(request));
}

QCoro::Task<APIResult<JSONValue>> LiveTeamAPI::exchange(std::shared_ptr<QNetworkAccessManager> manager, Request request)
{
    // The body is not used for GET. The reply is released with deleteLater() because this
    // coroutine can resume from inside the reply's own signal, where deleting it directly would
    // destroy an object that is still emitting.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        request.method == "GET" ? manager->get(request.request)
                                : manager->sendCustomRequest(request.request, request.method, request.body),
        [](QNetworkReply *r) { r->deleteLater(); });
    co_await reply.get();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status is tested, not reply->error(), because Qt also sets an error for replies such as
    // 404. No status means that no HTTP answer came, for example after a time-out, and only that
    // counts as a transport failure.
    if (!status.isValid()) {
        TransportFailure failure;
        failure.code = reply->error();
        failure.disconnected = APIAttempt::systemDisconnected(); // the same offline rule as the dash client
        Log::write([&] { qCInfo(logGroups) << "team request failed:" << request.method << reply->request().url().path()
                          << reply->error(); });
        co_return APIError::from(failure);
    }
    const int code = status.toInt();
    // A body that is not JSON reads as null, so every key in it is missing.
    const auto decoded = JSONValue::fromJson(reply->readAll());
    const JSONValue body = decoded ? *decoded : JSONValue();

    if (code < 200 || code > 299)
        co_return error(body, code);
    // A 2xx reply can still be a refusal: "ok": false becomes a rejected error, with "bad" when no
    // code is given. A body without "ok" passes as a success, even one that was not JSON and reads
    // as null.
    if (const JSONValue *ok = body.find(QStringLiteral("ok")); ok && ok->boolValue() == false)
        co_return APIError::rejected(errorCode(body).value_or(QStringLiteral("bad")),
                                     stringAt(body, "error").value_or(QString()));
    co_return body;
}

// The order matters: 429 and 401 must be tested before the general branch below 500, and 503
// before the last line, or they would lose their own meaning. A 404 without a code becomes
// rejected with "http404" and an empty message, and a 502 becomes server(502).
APIError LiveTeamAPI::error(const JSONValue &body, int status)
{
    const auto code = errorCode(body);
    const QString message = stringAt(body, "error").value_or(QString());
    if (status == 503)
        return APIError::rejected(code.value_or(QStringLiteral("busy")),
                                  message.isEmpty() ? QStringLiteral("This group is busy. Try again in a moment.")
                                                    : message);
    if (status == 429)
        return APIError::rateLimited();
    if (status == 401)
        return APIError::unauthorized();
    if (status < 500)
        return APIError::rejected(code.value_or(QStringLiteral("http") + QString::number(status)), message);
    return APIError::server(status);
}

// Like the other checks, this gives a rejected error of the same form as a refusal by the service,
// so callers can handle both in one way. No value means go on.
std::optional<APIError> LiveTeamAPI::checkGroup(const QString &id)
{
    if (TeamIds::isGroupId(id))
        return std::nullopt;
    return APIError::rejected(QStringLiteral("bad-id"), QStringLiteral("That group could not be found."));
}

std::optional<APIError> LiveTeamAPI::checkPerson(const QString &id)
{
    if (TeamIds::isPersonId(id))
        return std::nullopt;
    return APIError::rejected(QStringLiteral("bad-id"), QStringLiteral("That person could not be found."));
}

std::optional<APIError> LiveTeamAPI::checkMessage(const QString &id)
{
    if (TeamIds::isMessageId(id))
        return std::nullopt;
    return APIError::rejected(QStringLiteral("bad-id"), QStringLiteral("That message could not be found."));
}

std::optional<APIError> LiveTeamAPI::checkId(const QString &id, const QString &pattern)
{
    if (TeamIds::matches(id, pattern))
        return std::nullopt;
    return APIError::rejected(QStringLiteral("bad-id"), GroupAgentsCopy::gone);
}

std::optional<APIError> LiveTeamAPI::checkGoalId(const QString &id)
{
    if (TeamIds::isGoalId(id))
        return std::nullopt;
    return APIError::rejected(QStringLiteral("bad-id"), GroupAgentsCopy::gone);
}

bool LiveTeamAPI::isGroupId(const QString &text)
{
    return TeamIds::isGroupId(text);
}

QCoro::Task<APIResult<JSONValue>> LiveTeamAPI::fetch(QString path, QByteArray method,
                                                     std::optional<JSONValue::Object> body)
{
    // An empty object is not the same as no body: it still takes the overload that sets a content
    // type and writes JSON.
    auto built = body ? request(path, method, *body) : request(path, method);
    if (!built)
        co_return built.error();
    // The manager is copied into exchange() before the first suspension, so nothing of this object
    // is needed while the reply is awaited.
    co_return co_await exchange(m_manager, *built);
}

// The JSON of a success is dropped, so an operation that needs something from the reply must use
// fetch().
QCoro::Task<APIResult<Done>> LiveTeamAPI::call(QString path, QByteArray method, std::optional<JSONValue::Object> body)
{
    const auto reply = co_await fetch(std::move(path), std::move(method), std::move(body));
    if (!reply)
        co_return reply.error();
    co_return Done{};
}
