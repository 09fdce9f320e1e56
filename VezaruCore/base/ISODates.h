#pragma once
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

// Reading and showing the dates the service sends: instants as ISO 8601 text
// with a zone, and plain "yyyy-MM-dd" days. Any text that cannot be read comes
// back unchanged from the formatting calls, so a screen shows the server's own
// words rather than nothing. Pure functions, safe on any thread.
namespace ISODates {

// Every form the service sends, as a UTC instant; none when unreadable.
// A plain day is 00:00 UTC of that day. A date-time without a zone is read in
// the device's time zone.
std::optional<QDateTime> parse(QStringView text);

// Exactly a "yyyy-MM-dd" shape (any Unicode decimal digits), not trimmed.
bool isDay(QStringView text);

// The day so many days later (earlier when negative), computed in UTC so a day
// string never shifts by a zone. Unreadable text comes back unchanged.
QString day(const QString &text, qint64 adding);

// The text rendered with a Unicode date pattern and English names. A plain day
// keeps its calendar date; an instant is shown in `zone` (pass the person's
// clock zone), so an evening in the west is not shown as the next UTC day.
QString format(const QString &text, QStringView pattern, const QTimeZone &zone = QTimeZone::systemTimeZone());

// "Friday, March 7".
QString longDay(const QString &text, const QTimeZone &zone = QTimeZone::systemTimeZone());
// "Fri, Mar 7".
QString shortDay(const QString &text, const QTimeZone &zone = QTimeZone::systemTimeZone());

} // namespace ISODates
