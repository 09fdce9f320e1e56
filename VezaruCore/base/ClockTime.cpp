/*
 * Formats a time in the locale's short pattern after one pass over that pattern has dropped the
 * seconds, with quoted text left alone.
 */
#include "base/ClockTime.h"

namespace ClockTime {

QString withoutSeconds(const QString &format)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            continue;
        }
        if (quoted || (c != u's' && c != u'z')) {
            out += c;
            continue;
        }
        while (i + 1 < format.size() && format.at(i + 1) == c)
            ++i;
        // The separator belongs to the dropped field: "h:mm:ss AP" loses "ss" and then the ":"
        // before it, leaving "h:mm AP".
        if (!out.isEmpty() && (out.back() == u':' || out.back() == u'.' || out.back() == u','))
            out.chop(1);
    }
    return out.trimmed();
}

QString shortTime(const QTime &time, const QLocale &locale)
{
    return locale.toString(time, withoutSeconds(locale.timeFormat(QLocale::ShortFormat)));
}

} // namespace ClockTime
