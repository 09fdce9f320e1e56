/*
 * Walks a date pattern from left to right and builds the text piece by piece. A run of one ASCII
 * letter becomes a field whose width or style is the length of the run; quoted text and other
 * characters are copied. The instant is moved into the zone first, so every field reads the same
 * local date and time.
 */
#include "base/DatePattern.h"

namespace {

const char *const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char *const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Pads but never cuts: 7 at width 2 gives "07", 2025 at width 1 stays "2025". The sign goes before
// the zeros and is not counted, so -5 at width 3 gives "-005".
QString padded(qint64 value, int width)
{
    QString digits = QString::number(value < 0 ? -value : value);
    if (digits.size() < width)
        digits.prepend(QString(width - digits.size(), QLatin1Char('0')));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// The run length picks the style. For "March", 4 gives "March", 5 gives "M", 6 or more "Ma", and
// anything shorter "Mar".
QString name(const char *full, int count)
{
    const QString text = QString::fromLatin1(full);
    if (count == 4)
        return text;
    if (count >= 5)
        return text.left(count == 5 ? 1 : 2);
    return text.left(3);
}

QString field(QChar letter, int count, const QDateTime &local)
{
    const QDate date = local.date();
    const QTime time = local.time();
    switch (letter.unicode()) {
    case 'y':
        // Only "yy" cuts the year: 2025 gives "25", while "y" gives "2025" and "yyyyy" gives
        // "02025".
        return count == 2 ? padded(date.year() % 100, 2) : padded(date.year(), count);
    case 'M':
    case 'L':
        if (count <= 2)
            return padded(date.month(), count);
        // Months count from 1 and the table from 0. The index holds because render() returns early
        // on an invalid date.
        return name(kMonths[date.month() - 1], count);
    case 'd':
        return padded(date.day(), count);
    case 'E':
    case 'c':
        if (letter == QLatin1Char('c') && count <= 2)
            return padded(date.dayOfWeek(), count);
        // Qt counts Monday as 1, which is why the day table starts with Monday.
        return name(kDays[date.dayOfWeek() - 1], count);
    case 'a':
        return time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    case 'h':
        // Midnight and noon both read 12, and 15 reads 3. The "K" case below keeps the 0 instead.
        return padded(time.hour() % 12 == 0 ? 12 : time.hour() % 12, count);
    case 'H':
        return padded(time.hour(), count);
    case 'K':
        return padded(time.hour() % 12, count);
    case 'k':
        return padded(time.hour() == 0 ? 24 : time.hour(), count);
    case 'm':
        return padded(time.minute(), count);
    case 's':
        return padded(time.second(), count);
    case 'S': {
        const QString ms = padded(time.msec(), 3);
        // Fractions are cut, not rounded: 987 ms gives "9" for "S" and "98" for "SS"; "SSSSS"
        // fills up to "98700".
        return count <= 3 ? ms.left(count) : ms + QString(count - 3, QLatin1Char('0'));
    }
    default:
        return QString(count, letter);
    }
}

} // namespace

namespace DatePattern {

QString render(const QDateTime &instant, QStringView pattern, const QTimeZone &zone)
{
    const QDateTime local = instant.toTimeZone(zone.isValid() ? zone : QTimeZone::utc());
    if (!local.isValid())
        return {};
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {
            // '' is a quote; otherwise copy up to the closing quote (or the end).
            if (i + 1 < pattern.size() && pattern[i + 1] == QLatin1Char('\'')) {
                out += QLatin1Char('\'');
                i += 2;
                continue;
            }
            // "h 'o''clock'" at three gives "3 o'clock": the doubled quote inside adds one quote
            // and the text goes on. Without a closing quote, the rest of the pattern is literal.
            ++i;
            while (i < pattern.size()) {
                if (pattern[i] == QLatin1Char('\'')) {
                    if (i + 1 < pattern.size() && pattern[i + 1] == QLatin1Char('\'')) {
                        out += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += pattern[i++];
            }
            continue;
        }
        if (c.isLetter() && c.unicode() < 128) {
            qsizetype run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c)
                ++run;
            out += field(c, int(run), local);
            i += run;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace DatePattern
