/*
 * Sends the account deletion requests over HTTP and turns each raw reply into a value or an
 * APIError. Each public method builds a client for the token it is given and hands it to one of
 * the free coroutines, which hold it by shared_ptr and never touch the LiveAccountDeletion object.
 * An error from the client is passed on unchanged. Any other reply is judged by its status and
 * JSON body, and a refusal is turned into an error by failure().
 */
#include "session/LiveAccountDeletion.h"
#include "session/AccountDeletion.h"
#include "session/LivePersonService.h"
#include "session/SignInOutcome.h"

// Each operation is a free coroutine over its own client, which lives as long
// as the call. Replies are judged here, not by the client's status mapping.
namespace {

const JSONValue *member(const JSONValue &reply, const char *key)
{
    return reply.find(QString::fromLatin1(key));
}

std::optional<QString> stringAt(const JSONValue &reply, const char *key)
{
    const JSONValue *value = member(reply, key);
    return value ? value->stringValue() : std::nullopt;
}

// Both signs are needed: a 200 whose body says "ok": false, or has no "ok", counts as a refusal
// and goes to failure().
bool isSuccess(const RawAnswer &answer)
{
    const JSONValue *ok = member(answer.body, "ok");
    return answer.status >= 200 && answer.status <= 299 && ok && ok->boolValue() == std::optional<bool>(true);
}

QCoro::Task<APIResult<QString>> requestCodeCall(std::shared_ptr<APIClient> api)
{
    const APIResult<RawAnswer> answer
        = co_await api->postRaw(QStringLiteral("/api/team/account/delete-request"), JSONValue::Object{});
    if (!answer)
        co_return answer.error();
    if (!isSuccess(*answer))
        co_return LiveAccountDeletion::failure(answer->status, answer->body);
    // A reply without "sentTo" is still a success; the caller then gets an empty string.
    co_return stringAt(answer->body, "sentTo").value_or(QString());
}

QCoro::Task<APIResult<AccountDeletionOutcome>> deleteCall(std::shared_ptr<APIClient> api, JSONValue::Object body)
{
    const APIResult<RawAnswer> answer
        = co_await api->postRaw(QStringLiteral("/api/team/account/delete"), std::move(body));
    if (!answer)
        co_return answer.error();
    if (!isSuccess(*answer))
        co_return LiveAccountDeletion::failure(answer->status, answer->body);
    const auto status = stringAt(answer->body, "status");
    if (status == QLatin1String("operator"))
        co_return AccountDeletionOutcome::handledByTeam(
            stringAt(answer->body, "message").value_or(AccountDeletion::teamWillFinish()));
    if (status == QLatin1String("deleted"))
        co_return AccountDeletionOutcome::deleted();
    // Reached by a successful reply whose "status" is missing or unknown, since an empty optional
    // equals neither word. It must stay an error: nothing in such a reply says that the account is
    // gone.
    co_return APIError::decoding(QStringLiteral("delete status"));
}

QCoro::Task<APIResult<QString>> fromSeatCall(std::shared_ptr<APIClient> api)
{
    const APIResult<RawAnswer> answer
        = co_await api->postRaw(QStringLiteral("/auth/person-from-seat"), JSONValue::Object{});
    if (!answer)
        co_return answer.error();
    const auto token = stringAt(answer->body, "token");
    // "ok" is not looked at here; a 2xx status and a token with the person prefix decide. A 2xx
    // without such a token is an error too, with reason "http200" for a 200 that names none.
    if (answer->status >= 200 && answer->status <= 299 && token && token->startsWith(personTokenPrefix))
        co_return *token;
    co_return LiveAccountDeletion::failure(answer->status, answer->body);
}

} // namespace

LiveAccountDeletion::LiveAccountDeletion(QUrl personBase, QNetworkAccessManager *manager)
    : m_personBase(std::move(personBase)), m_manager(manager)
{ }

std::shared_ptr<APIClient> LiveAccountDeletion::client(const QString &token) const
{
    return LivePersonService::clientFor(m_personBase, token, m_manager.data());
}

QCoro::Task<APIResult<QString>> LiveAccountDeletion::requestCode(QString personToken)
{
    return requestCodeCall(client(personToken));
}

QCoro::Task<APIResult<AccountDeletionOutcome>> LiveAccountDeletion::deleteAccount(QString personToken, QString code)
{
    JSONValue::Object body{{QStringLiteral("code"), code}, {QStringLiteral("confirm"), AccountDeletion::confirmWord()}};
    return deleteCall(client(personToken), std::move(body));
}

QCoro::Task<APIResult<QString>> LiveAccountDeletion::personTokenFromSeat(QString seatToken)
{
    return fromSeatCall(client(seatToken));
}

// For example, 409 with {"code": "busy", "error": "Wait"} gives rejected("busy", "Wait"), and 403
// with an empty object gives rejected("http403", ""). The dereference below relies on forStatus
// having an error for 401, 429 and each status from 500 up.
APIError LiveAccountDeletion::failure(int status, const JSONValue &reply)
{
    // The fixed answers map as every other call's; the rest is judged by "code"
    // first, and a 409 here is a refusal, not an edit conflict.
    if (status == 401 || status == 429 || status >= 500)
        return *APIError::forStatus(status, {});
    // Only an absent value falls through to the next choice; an empty "code" string is still taken
    // before "reason".
    const QString reason
        = stringAt(reply, "code").value_or(stringAt(reply, "reason").value_or(QStringLiteral("http%1").arg(status)));
    return APIError::rejected(reason, stringAt(reply, "error").value_or(QString()));
}
