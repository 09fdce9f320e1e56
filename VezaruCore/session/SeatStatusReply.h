#pragma once
#include "net/APIResult.h"
#include "session/SeatStatus.h"

#include <QString>

#include <optional>

class JSONValue;

// The service's answer about one seat.
struct SeatStatusReply
{
    SeatStatus status = SeatStatus::Queued;
    QString stage; // the service's words, cleaned, at most 80 characters
    std::optional<QString> seatToken; // never empty when present
    std::optional<qint64> etaSeconds;

    bool operator==(const SeatStatusReply &) const = default;

    // Fails with decoding "no seat status" without a "status" string; an
    // unknown status reads as provisioning.
    static APIResult<SeatStatusReply> fromJson(const JSONValue &json);
};

size_t qHash(const SeatStatusReply &reply, size_t seed = 0);
