#pragma once
#include <QDateTime>
#include <QString>

#include <optional>

namespace Handoff {
// The hand-off activity type by which the watch passes a draft for editing.
QString editDraftType();
} // namespace Handoff

// Rules of a draft handed over from the watch for editing.
namespace EditHandoff {
inline constexpr double window = 600.0;

// The sending moment (seconds since 1970) as a date, never after now;
// missing or not finite gives now.
QDateTime sentAt(std::optional<double> seconds, const QDateTime &now);
// Less than 600 s old (also when it lies in the future).
bool isFresh(const QDateTime &sent, const QDateTime &now);
QString watchLine(bool reachable);
} // namespace EditHandoff
