#pragma once
#include "session/SeatStatusReply.h"

#include <QStringList>

#include <optional>

// The line the setting-up screen shows while the seat is polled.
namespace SeatStage {

const QStringList &lines();
// The reply's own stage when it has one, else a built-in line that changes
// every two ticks and repeats after five lines.
QString line(const std::optional<SeatStatusReply> &reply, int tick);

} // namespace SeatStage
