/*
 * Turns a sign-in reply into a person with or without a seat session. The person token and the
 * person are checked first, so a usable seat cannot make up for a missing person. Only then is the
 * seat handed to Session::fromReply.
 */
#include "session/SignInOutcome.h"
#include "base/JSONValue.h"

namespace {
std::optional<QString> stringMember(const JSONValue &object, const QString &key)
{
    const JSONValue *member = object.find(key);
    return member ? member->stringValue() : std::nullopt;
}
} // namespace

Decoded<SignInOutcome> SignInOutcome::fromReply(const JSONValue &reply, const QUrl &baseURL)
{
    const DecodeFailure noPerson{QStringLiteral("no person")};
    const auto token = stringMember(reply, QStringLiteral("token"));
    if (!token || !token->startsWith(personTokenPrefix))
        return noPerson;
    const JSONValue *personJSON = reply.find(QStringLiteral("person"));
    if (!personJSON || !personJSON->objectPtr())
        return noPerson;
    const auto id = stringMember(*personJSON, QStringLiteral("id"));
    if (!id)
        return noPerson;
    const PersonInfo person{*id, stringMember(*personJSON, QStringLiteral("name")).value_or(QString()),
                            stringMember(*personJSON, QStringLiteral("seat"))};

    const JSONValue *seat = reply.find(QStringLiteral("seat"));
    // A seat with a token is committed to: if its device id is missing, the whole reply fails
    // instead of falling back to the person alone.
    if (seat && stringMember(*seat, QStringLiteral("token"))) {
        const Decoded<Session> session = Session::fromReply(*seat, baseURL);
        if (!session)
            return session.failure();
        // A person without a "seat" text also mismatches, since none never equals a client id, not
        // even an empty one.
        if (person.seat != std::optional<QString>(session->client))
            return DecodeFailure{QStringLiteral("seat mismatch")};
        return SignInOutcome::seat(*session, *token, person);
    }
    return SignInOutcome::personOnly(*token, person);
}
