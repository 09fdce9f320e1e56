/*
 * Makes the network calls that act for a person: trading a sign-in code for a session, starting a
 * seat and asking for its status. Each public method builds a client for the given token and hands
 * it to a free coroutine, which awaits the reply, passes on a transport error, or parses the
 * answer. The methods are not coroutines themselves, so what runs after a suspension does not
 * touch the service object.
 */
#include "LivePersonService.h"
#include "Graphemes.h"

// Each operation is a free coroutine over its own client, which lives as long
// as the call.
namespace {

constexpr qsizetype kDeviceNameMax = 60;

// The arguments are taken by value because they must outlive the suspension; the shared pointer in
// the coroutine's frame keeps the client alive until the reply is in.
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
    // The raw call keeps the HTTP status, which fromAnswer needs besides the body; the other two
    // calls work from the parsed JSON alone.
    const APIResult<RawAnswer> answer =
        co_await api->postRaw(QStringLiteral("/api/team/seat/start"), JSONValue::Object{}, std::move(cancel));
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
{
}

std::shared_ptr<APIClient> LivePersonService::client(const QString &token) const
{
    APIClient::Options options;
    options.manager = m_manager.data();
    // The token is copied into the callback, so this client keeps the token it was made with even
    // if the caller's string changes.
    return std::make_shared<APIClient>(m_personBase, [token] { return token; }, options);
}

QCoro::Task<APIResult<NativeExchange>> LivePersonService::exchange(QString code, QString verifier,
                                                                   QString deviceName, QString platform)
{
    // The device name is cut to kDeviceNameMax here, whatever length the caller passes.
    JSONValue::Object body{
        {QStringLiteral("code"), code},
        {QStringLiteral("verifier"), verifier},
        {QStringLiteral("device"), JSONValue::Object{{QStringLiteral("name"), Graphemes::left(deviceName, kDeviceNameMax)},
                                                    {QStringLiteral("platform"), platform}}},
    };
    // There is no person token yet at this point, so the client gets an empty one.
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
