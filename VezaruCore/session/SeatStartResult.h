#pragma once
#include "net/APIResult.h"
#include "session/SeatStatusReply.h"

class JSONValue;

// Why the service did not start a seat.
enum class SeatRefusal { NotInvited, Paused, Full, Busy };

// The answer to a seat start: started with the seat's status, or refused.
struct SeatStartResult
{
    enum class Kind { Started, Refused };
    Kind kind = Kind::Started;
    SeatStatusReply reply; // Started only
    SeatRefusal refusal = SeatRefusal::Busy; // Refused only

    static SeatStartResult started(SeatStatusReply reply)
    {
        return {Kind::Started, std::move(reply), SeatRefusal::Busy};
    }
    static SeatStartResult refused(SeatRefusal why) { return {Kind::Refused, {}, why}; }

    bool operator==(const SeatStartResult &other) const
    {
        return kind == other.kind && (kind == Kind::Started ? reply == other.reply : refusal == other.refusal);
    }

    // Reads the HTTP status and JSON body of a start request: 2xx without
    // "ok": false is started; 401 unauthorized; 403 "not-invited", 429, and
    // 503 "paused"/"full" are refusals; other 5xx server; the rest rejected.
    static APIResult<SeatStartResult> fromAnswer(int status, const JSONValue &json);
};
