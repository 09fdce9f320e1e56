#pragma once
#include "net/APIResult.h"
#include "session/SeatStatus.h"
#include "session/Session.h"
#include "session/SignInOutcome.h"

#include <QUrl>

#include <optional>

class JSONValue;

// The answer of the browser sign-in's code exchange: the person token, the
// person, and the session of their seat when it is ready already.
struct NativeExchange
{
    QString personToken;
    PersonInfo person;
    std::optional<QString> email;
    std::optional<Session> seat;
    SeatStatus seatStatus = SeatStatus::None; // Ready whenever `seat` is present

    bool operator==(const NativeExchange &) const = default;

    // Fails with decoding "no person" (no "p1." token or no person id) or the
    // seat's own failure ("seat token", "seat mismatch"); `apiBase` becomes the
    // seat session's base URL.
    static APIResult<NativeExchange> fromJson(const JSONValue &json, const QUrl &apiBase);
};
