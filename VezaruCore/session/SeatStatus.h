#pragma once
#include <QHashFunctions>
#include <QString>

#include <optional>

// Where the provisioning of a person's seat stands.
enum class SeatStatus { None, Queued, Provisioning, Ready, Error };

// "none", "queued", "provisioning", "ready", "error".
QString seatStatusText(SeatStatus status);
// Only the five exact, case-sensitive wire texts.
std::optional<SeatStatus> seatStatusFromText(const QString &text);
// The status of a wire text; any text it does not know means still provisioning.
SeatStatus seatStatusOrProvisioning(const QString &text);
