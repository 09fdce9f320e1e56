#pragma once
#include "base/Decoded.h"
#include "session/Session.h"

#include <optional>

class JSONValue;

// The short record of a person that sign-in replies carry.
struct PersonInfo
{
    QString id;
    QString name; // empty when the service gave none
    std::optional<QString> seat; // the client id of the person's seat, when there is one

    bool operator==(const PersonInfo &) const = default;
};

// What a sign-in endpoint answered: the session of the person's ready seat with
// the person token, or the person token alone (seat provisioning comes next).
struct SignInOutcome
{
    enum class Kind { Seat, PersonOnly };
    Kind kind = Kind::PersonOnly;
    std::optional<Session> session; // Seat only
    QString personToken;
    PersonInfo person;

    static SignInOutcome seat(const Session &session, const QString &personToken, const PersonInfo &person)
    {
        return {Kind::Seat, session, personToken, person};
    }
    static SignInOutcome personOnly(const QString &personToken, const PersonInfo &person)
    {
        return {Kind::PersonOnly, std::nullopt, personToken, person};
    }

    bool operator==(const SignInOutcome &) const = default;

    // Fails with "no person" (no "p1." token or no person id), "seat mismatch"
    // (a seat session for another client than the person's seat) or the seat
    // session's own "no token". A "seat" member without a string token is no seat.
    static Decoded<SignInOutcome> fromReply(const JSONValue &reply, const QUrl &baseURL);
};

// Person tokens begin with "p1."; seat tokens with "d1.".
inline const QString personTokenPrefix = QStringLiteral("p1.");
inline const QString seatTokenPrefix = QStringLiteral("d1.");
