#include "base/ISODates.h"

#include "base/Blanks.h"
#include "base/DatePattern.h"

#include <QRegularExpression>

namespace {

int number(QStringView digits)
{
    return digits.toInt();
}

std::optional<QDateTime> parsePlainDay(QStringView text)
{
    static const QRegularExpression ascii(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})-([0-9]{2})-([0-9]{2})")));
    const auto m = ascii.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(number(m.capturedView(1)), number(m.capturedView(2)), number(m.capturedView(3)));
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

// Offset in seconds of "Z", "+HH", "+HHMM" or "+HH:MM"; none when out of range.
std::optional<int> offsetSeconds(QStringView zone)
{
    if (zone == QLatin1String("Z"))
        return 0;
    const int sign = zone[0] == QLatin1Char('-') ? -1 : 1;
    QString digits = zone.mid(1).toString();
    digits.remove(QLatin1Char(':'));
    const int hours = number(QStringView(digits).left(2));
    const int minutes = digits.size() > 2 ? number(QStringView(digits).mid(2)) : 0;
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return sign * (hours * 3600 + minutes * 60);
}

// ISO 8601 date-times with and without fractional seconds, plus two looser
// forms: minutes without seconds (with a zone), and whole seconds without a
// zone, which is then the device's.
std::optional<QDateTime> parseDateTime(QStringView text)
{
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2})"
                                                           "(?::([0-9]{2})(?:\\.([0-9]+))?)?"
                                                           "(Z|[+-][0-9]{2}(?::?[0-9]{2})?)?")));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const bool hasSeconds = m.hasCaptured(6);
    const bool hasFraction = m.hasCaptured(7);
    const bool hasZone = m.hasCaptured(8);
    // Without a zone only whole seconds are accepted; without seconds a zone is needed.
    if (!hasZone && (!hasSeconds || hasFraction))
        return std::nullopt;

    const QDate date(number(m.capturedView(1)), number(m.capturedView(2)), number(m.capturedView(3)));
    int ms = 0;
    if (hasFraction) {
        const QString fraction = QString(m.captured(7) + QStringLiteral("00")).left(3);
        ms = fraction.toInt();
    }
    const QTime time(number(m.capturedView(4)), number(m.capturedView(5)), hasSeconds ? number(m.capturedView(6)) : 0,
                     ms);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    if (!hasZone) {
        const QDateTime local(date, time, Qt::LocalTime);
        if (!local.isValid())
            return std::nullopt;
        return local.toUTC();
    }
    const auto offset = offsetSeconds(m.capturedView(8));
    if (!offset)
        return std::nullopt;
    const QDateTime zoned(date, time, QTimeZone(*offset));
    if (!zoned.isValid())
        return std::nullopt;
    return zoned.toUTC();
}

} // namespace

namespace ISODates {

std::optional<QDateTime> parse(QStringView text)
{
    const QStringView t = Blanks::trimmed(text);
    if (t.isEmpty())
        return std::nullopt;
    // A day-shaped text is read as a day or not at all.
    if (isDay(t))
        return parsePlainDay(t);
    return parseDateTime(t);
}

bool isDay(QStringView text)
{
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(QStringLiteral("\\d{4}-\\d{2}-\\d{2}")),
                                          QRegularExpression::UseUnicodePropertiesOption);
    // Ten digits and dashes, each a character of its own: the match is ten characters long.
    return shape.match(text).hasMatch();
}

QString day(const QString &text, qint64 adding)
{
    const auto instant = parse(text);
    if (!instant)
        return text;
    const QDate result = instant->toUTC().date().addDays(adding);
    if (!result.isValid())
        return text;
    return QString::asprintf("%04d-%02d-%02d", result.year(), result.month(), result.day());
}

QString format(const QString &text, QStringView pattern, const QTimeZone &zone)
{
    const auto instant = parse(text);
    if (!instant)
        return text;
    // A plain day names a calendar date, not a moment: keep it in UTC, where it was read.
    const bool plainDay = isDay(Blanks::trimmed(text));
    return DatePattern::render(*instant, pattern, plainDay ? QTimeZone::utc() : zone);
}

QString longDay(const QString &text, const QTimeZone &zone)
{
    return format(text, u"EEEE, MMMM d", zone);
}

QString shortDay(const QString &text, const QTimeZone &zone)
{
    return format(text, u"EEE, MMM d", zone);
}

} // namespace ISODates
