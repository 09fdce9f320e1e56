/*
 * Supplies the size rules and the hex colour parsing as functions that keep no state.
 */
#include "FaceMetrics.h"

#include <algorithm>
#include <cmath>

namespace FaceMetrics {

bool showsDetail(double size)
{
    return size >= 32;
}

double eyeRadius(double side)
{
    // Not a number counts as the smallest face.
    if (!(side > 1))
        return 6.2;
    // The limits are reached at sides of about 21.8 and 31.4; a side of 27 gives 5.
    return std::clamp(135 / side, 4.3, 6.2);
}

double strokeWidth(double side)
{
    if (!(side > 1))
        return 6.8;
    return std::clamp(125 / side, 4.0, 6.8);
}

QPointF cornerPoint(double size, double width)
{
    const double reach = (size / 2 - width / 2) * 0.7071;
    return {size / 2 + reach, size / 2 - reach};
}

double dotDiameter(double size)
{
    if (!(size > 32))
        return 8;
    // The two slopes meet at size 56, where both give 10, so the dot does not jump.
    if (size <= 56)
        return 8 + (size - 32) / 12;
    return 10 + (size - 56) * 0.1875;
}

QColor colour(const QString &hex, double alpha)
{
    QString digits = hex;
    while (digits.startsWith(u'#'))
        digits.remove(0, 1);
    while (digits.endsWith(u'#'))
        digits.chop(1);
    bool ok = false;
    quint64 value = digits.toULongLong(&ok, 16);
    if (!ok)
        value = 0;
    // Only the low 24 bits count, so digits before the last six are ignored.
    QColor out = QColor::fromRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
    out.setAlphaF(float(std::clamp(std::isfinite(alpha) ? alpha : 1.0, 0.0, 1.0)));
    return out;
}

} // namespace FaceMetrics
