/*
 * Reads colours from hex text, prints them back, blends them and measures their contrast. The RGBA
 * methods and the free functions share one implementation: hex() calls rgba(), and contrast()
 * builds on luminance(), which first undoes the sRGB curve with linear(). Bad input gives a
 * fallback value and raises no error.
 */
#include "Theme/ColorMath.h"

#include <QHashFunctions>

#include <cmath>

namespace {

// A component times 255, rounded half away from zero, as two hex digits; a
// value that is not finite or lies far outside the byte range never reaches
// the integer conversion.
QString byteHex(double component)
{
    // 0.5 becomes 127.5, rounds to 128 and prints as "80".
    const double scaled = std::round(component * 255.0);
    if (!std::isfinite(scaled) || scaled < -1e9 || scaled > 1e9)
        return QStringLiteral("00");
    return QString::number(qint64(scaled), 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

double linear(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// 0 and -0 hash alike.
double positiveZero(double value)
{
    return value == 0.0 ? 0.0 : value;
}

} // namespace

RGBA RGBA::hex(QStringView text, double alpha)
{
    return ColorMath::rgba(text, alpha);
}

QString RGBA::description() const
{
    QString text = QLatin1Char('#') + byteHex(r) + byteHex(g) + byteHex(b);
    if (a < 1.0)
        text += QLatin1Char('@') + QString::number(a, 'f', 2);
    return text;
}

// White at alpha 0.25 over black gives 0.25 in each component. The base's own alpha is not looked
// at, so it counts as opaque.
RGBA RGBA::composited(const RGBA &base) const
{
    auto mix = [this](double top, double under) { return top * a + under * (1.0 - a); };
    return {mix(r, base.r), mix(g, base.g), mix(b, base.b), 1.0};
}

double RGBA::luminance() const
{
    return ColorMath::luminance(*this);
}

size_t qHash(const RGBA &colour, size_t seed) noexcept
{
    return qHashMulti(seed, positiveZero(colour.r), positiveZero(colour.g), positiveZero(colour.b),
                      positiveZero(colour.a));
}

namespace ColorMath {

// "#1F7A69" gives the bytes 1F, 7A and 69. Short forms are not widened: "#FFF" is read as 000FFF.
// Of eight digits the first two are dropped, since alpha comes only from the argument.
RGBA rgba(QStringView text, double alpha)
{
    while (text.startsWith(QLatin1Char('#')))
        text = text.mid(1);
    while (text.endsWith(QLatin1Char('#')))
        text.chop(1);
    if (text.startsWith(QLatin1Char('+')))
        text = text.mid(1);
    quint64 value = 0;
    bool readable = !text.isEmpty();
    for (QChar ch : text) {
        const int digit = QChar::isPrint(ch.unicode()) && ch.unicode() < 128
            ? QByteArrayView("0123456789abcdef").indexOf(char(ch.toLower().unicode()))
            : -1;
        if (digit < 0) {
            readable = false;
            break;
        }
        value = value * 16 + quint64(digit);
        // Checked after every digit, so the 64-bit value cannot overflow however long the text is.
        if (value > 0xFFFFFFFFull) {
            readable = false;
            break;
        }
    }
    if (!readable)
        value = 0;
    return {double((value >> 16) & 0xFF) / 255.0, double((value >> 8) & 0xFF) / 255.0, double(value & 0xFF) / 255.0,
            alpha};
}

double luminance(const RGBA &colour)
{
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double contrast(const RGBA &first, const RGBA &second)
{
    const double one = luminance(first);
    const double two = luminance(second);
    // The 0.05 keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
    return (std::max(one, two) + 0.05) / (std::min(one, two) + 0.05);
}

} // namespace ColorMath
