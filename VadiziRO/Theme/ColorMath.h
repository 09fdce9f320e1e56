#pragma once
#include <QString>
#include <QtGlobal>

// A colour as four plain numbers, nominally 0 to 1 each and never clamped.
struct RGBA
{
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    // Built like ColorMath::rgba.
    static RGBA hex(QStringView text, double alpha);
    // "#RRGGBB", then "@0.xx" when alpha is below 1; components that are not
    // finite print as 00 rather than reaching an integer conversion.
    QString description() const;
    // This colour laid over `base`; the result is opaque.
    RGBA composited(const RGBA &base) const;
    double luminance() const;

    friend bool operator==(const RGBA &x, const RGBA &y)
    {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend bool operator!=(const RGBA &x, const RGBA &y) { return !(x == y); }
};

// Same hash for 0 and -0, as equality treats them alike.
size_t qHash(const RGBA &colour, size_t seed = 0) noexcept;

// Colour arithmetic on RGBA values.
namespace ColorMath {
// Hex text to colour: every leading and trailing "#" is dropped, the rest read
// as an unsigned 32-bit base-16 number (optional "+"); unreadable text is black.
RGBA rgba(QStringView text, double alpha);
// WCAG 2.0 relative luminance (threshold 0.03928); alpha is ignored.
double luminance(const RGBA &colour);
// Contrast ratio from 1 to 21; the order of the arguments does not matter.
double contrast(const RGBA &first, const RGBA &second);
} // namespace ColorMath
