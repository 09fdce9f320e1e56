/*
 * Carries out the person-level calls: the code exchange, the seat start and the seat status. Each
 * method makes a client for its token and passes it to a free coroutine, which waits for the reply
 * and leaves its meaning to the result type's own parser. Errors from the client are returned as
 * they come. The call's inputs are moved or copied into the coroutine, so a waiting call does not
 * depend on the service object's members.
 */
#include "session/LivePersonService.h"
#include "session/AuthService.h"

// Each operation is a free coroutine over its own client, which lives as long
// as the call.
namespace {

QCoro::Task<APIResult<NativeExchange>> exchangeCall(std::shared_ptr<APIClient> api, JSONValue::Object body,
                                                    QUrl apiBase)
{
    const APIResult<JSONValue> reply = co_await api->post(QStringLiteral("/auth/native/exchange"), std::move(body));
    if (!reply)
        co_return reply.error();
    co_return NativeExchange::fromJson(*reply, apiBase);
}

QCoro::Task<APIResult<SeatStartResult>> startCall(std::shared_ptr<APIClient> api, CancelToken cancel)
{
    // The raw answer is needed because fromAnswer judges the status together with the body.
    const APIResult<RawAnswer> answer
        = co_await api->postRaw(QStringLiteral("/api/team/seat/start"), JSONValue::Object{}, std::move(cancel));
    if (!answer)
        co_return answer.error();
    co_return SeatStartResult::fromAnswer(answer->status, answer->body);
}

QCoro::Task<APIResult<SeatStatusReply>> statusCall(std::shared_ptr<APIClient> api, CancelToken cancel)
{
    const APIResult<JSONValue> reply = co_await api->get(QStringLiteral("/api/team/seat/status"), std::move(cancel));
    if (!reply)
        co_return reply.error();
    co_return SeatStatusReply::fromJson(*reply);
}

} // namespace

LivePersonService::LivePersonService(QUrl personBase, QUrl apiBase, QNetworkAccessManager *manager)
    : m_personBase(std::move(personBase)), m_apiBase(std::move(apiBase)), m_manager(manager)
{ }

std::shared_ptr<APIClient> LivePersonService::client(const QString &token) const
{
    return clientFor(m_personBase, token, m_manager.data());
}

std::shared_ptr<APIClient> LivePersonService::clientFor(const QUrl &base, const QString &token,
                                                        QNetworkAccessManager *manager)
{
    APIClient::Options options;
    options.manager = manager;
    // The token is captured by value: the client may ask for it after the caller's string is gone,
    // and a reference would then dangle.
    return std::make_shared<APIClient>(
        base, [token] { return token; }, options);
}

QCoro::Task<APIResult<NativeExchange>> LivePersonService::exchange(QString code, QString verifier, QString deviceName,
                                                                   QString platform)
{
    // The verifier goes with the code here; the start page was given only the challenge made from
    // it.
    JSONValue::Object body{
        {QStringLiteral("code"), code},
        {QStringLiteral("verifier"), verifier},
        {QStringLiteral("device"), AuthService::deviceBody(deviceName, platform)},
    };
    // The empty token is deliberate: the person token is what this call's answer brings.
    return exchangeCall(client(QString()), std::move(body), m_apiBase);
}

QCoro::Task<APIResult<SeatStartResult>> LivePersonService::startSeat(QString personToken, CancelToken cancel)
{
    return startCall(client(personToken), std::move(cancel));
}

QCoro::Task<APIResult<SeatStatusReply>> LivePersonService::seatStatus(QString personToken, CancelToken cancel)
{
    return statusCall(client(personToken), std::move(cancel));
}
