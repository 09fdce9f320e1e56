/*
 * Reads optional JSON values into plain types, answering none where a value is absent or does not
 * fit. Each reader accepts a null pointer, so the result of a find can be passed straight in.
 * Numbers are bounded before they become integers, and instant hands strings on to
 * internetDateTime, which returns UTC.
 */
#include "groups/TeamRead.h"
#include "groups/TeamIds.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace TeamRead {

std::optional<QString> string(const JSONValue *value)
{
    return value ? value->stringValue() : std::nullopt;
}

std::optional<qint64> count(const JSONValue *value)
{
    const auto number = value ? value->numberValue() : std::nullopt;
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    // Held at the bounds rather than overflowing; the service sends no such value.
    if (*number >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    // A double outside the qint64 range, about 9.22e18 either way, must not reach the cast below,
    // where the conversion would be undefined.
    if (*number <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(*number));
}

std::optional<bool> flag(const JSONValue *value)
{
    return value ? value->boolValue() : std::nullopt;
}

std::optional<QString> idText(const JSONValue *value)
{
    if (!value)
        return std::nullopt;
    return value->text();
}

std::optional<QDateTime> internetDateTime(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        R"(([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})(?:\.([0-9]+))?(Z|[+-][0-9]{2}:[0-9]{2}))")));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QString fraction = match.captured(7);
    // Milliseconds are the first three digits, padded on the right and cut rather than rounded:
    // ".5" gives 500 and ".1239" gives 123.
    const int ms = fraction.isEmpty() ? 0 : fraction.left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), ms);
    // The pattern checks only digits, so 30 February or hour 24 gets this far and is refused here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = match.captured(8);
    int offset = 0;
    if (zone != QLatin1String("Z")) {
        const int hours = zone.mid(1, 2).toInt();
        const int minutes = zone.mid(4, 2).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // Seconds east of UTC: "-05:30" gives (5 * 60 + 30) * 60 * -1 = -19800, so 10:00 there
        // becomes 15:30 UTC.
        offset = (hours * 60 + minutes) * 60 * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    return QDateTime(date, time, QTimeZone(offset)).toUTC();
}

std::optional<QDateTime> instant(const JSONValue *value)
{
    if (!value)
        return std::nullopt;
    if (const auto number = value->numberValue()) {
        if (!std::isfinite(*number))
            return std::nullopt;
        // 1700000000000 is above the limit and becomes 1700000000 seconds. Negative numbers are
        // taken as seconds whatever their size.
        const double seconds = *number > 100'000'000'000.0 ? *number / 1000.0 : *number;
        // The bound also keeps the product below within qint64: 9.0e15 * 1000 is 9.0e18.
        if (std::fabs(seconds) > 9.0e15) // beyond any calendar date
            return std::nullopt;
        return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), QTimeZone::utc());
    }
    if (const auto text = value->stringValue())
        return internetDateTime(*text);
    return std::nullopt;
}

} // namespace TeamRead
