#include "base/Lenient.h"

#include <cmath>
#include <limits>

namespace JsonKeys {

QStringList split(const char *list)
{
    QStringList names;
    for (const QString &name : QString::fromLatin1(list).split(QLatin1Char(',')))
        names.append(name.trimmed());
    return names;
}

QList<QByteArray> splitUtf8(const char *list)
{
    QList<QByteArray> names;
    for (const QString &name : split(list))
        names.append(name.toUtf8());
    return names;
}

qint64 truncate(double number)
{
    // Casting a double outside the range of qint64 is undefined, so hold the
    // bounds; 2^63 itself is already out of range.
    constexpr double limit = 9223372036854775808.0;
    if (std::isnan(number))
        return 0;
    if (number >= limit)
        return std::numeric_limits<qint64>::max();
    if (number < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(number));
}

} // namespace JsonKeys
