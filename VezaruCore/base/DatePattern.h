#pragma once
#include <QDateTime>
#include <QString>
#include <QTimeZone>

// Renders an instant with a Unicode date pattern ("EEE, MMM d", "h:mm a") in a
// given zone, always with English month and day names and AM/PM, whatever the
// person's locale: the texts built from it are the client's own sentences.
namespace DatePattern {

// Supported letters: y, M/L, d, E/c, a, h, H, K, k, m, s, S; text in single
// quotes is literal ('' is a quote). Any other character is copied as is.
// An invalid zone renders in UTC.
QString render(const QDateTime &instant, QStringView pattern, const QTimeZone &zone);

} // namespace DatePattern
