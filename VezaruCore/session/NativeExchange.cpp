/*
 * Reads the code exchange's JSON into a NativeExchange. The person token and the person's id are
 * required; name, email and seat are optional. A seat token, when there is one, is made into a
 * Session by SeatSession, and a failure there fails the whole exchange.
 */
#include "session/NativeExchange.h"
#include "base/JSONValue.h"
#include "session/SeatSession.h"

namespace {
// Takes a null object as one without members, so a missing "person" or "seat" needs no check of
// its own.
std::optional<QString> stringAt(const JSONValue *json, const QString &key)
{
    const JSONValue *member = json ? json->find(key) : nullptr;
    return member ? member->stringValue() : std::nullopt;
}

// "email" when a string, else the first of "emails" when that is a string.
std::optional<QString> emailOf(const JSONValue &person)
{
    if (auto email = stringAt(&person, QStringLiteral("email")))
        return email;
    const JSONValue *emails = person.find(QStringLiteral("emails"));
    const JSONValue::Array *list = emails ? emails->arrayPtr() : nullptr;
    if (!list || list->isEmpty())
        return std::nullopt;
    return list->first().stringValue();
}
} // namespace

APIResult<NativeExchange> NativeExchange::fromJson(const JSONValue &json, const QUrl &apiBase)
{
    const auto token = stringAt(&json, QStringLiteral("token"));
    const JSONValue *person = json.find(QStringLiteral("person"));
    const auto id = stringAt(person, QStringLiteral("id"));
    // An id can only come from a present "person", so past this check `person` is not null and may
    // be dereferenced below.
    if (!token || !token->startsWith(personTokenPrefix) || !id)
        return APIError::decoding(QStringLiteral("no person"));

    NativeExchange exchange;
    exchange.personToken = *token;
    exchange.person = PersonInfo{*id, stringAt(person, QStringLiteral("name")).value_or(QString()),
                                 stringAt(person, QStringLiteral("seat"))};
    exchange.email = emailOf(*person);

    const JSONValue *seat = json.find(QStringLiteral("seat"));
    const auto seatToken = stringAt(seat, QStringLiteral("token"));
    // An empty seat token counts as no seat: the sign-in still succeeds, and "seatStatus" tells
    // how far the seat is. Without that either, the status stays None.
    if (seatToken && !seatToken->isEmpty()) {
        APIResult<Session> session = SeatSession::make(*seatToken, seat, apiBase, exchange.person.seat);
        if (!session)
            return session.error();
        exchange.seat = *std::move(session);
        exchange.seatStatus = SeatStatus::Ready;
    } else if (const auto status = stringAt(&json, QStringLiteral("seatStatus"))) {
        exchange.seatStatus = seatStatusOrProvisioning(*status);
    }
    return exchange;
}
