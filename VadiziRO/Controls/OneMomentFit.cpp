#include "Controls/OneMomentFit.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any screen, small enough that nothing downstream overflows.
constexpr double largest = 1e6;

double tame(double value, double fallback)
{
    if (!std::isfinite(value))
        return fallback;
    return std::clamp(value, -largest, largest);
}

} // namespace

namespace OneMomentFit {

bool fitsInPlace(double width)
{
    return width >= minInPlaceWidth; // false for a width that is not a number
}

Placement place(QSizeF content, QRectF control)
{
    const double cw = std::max(tame(content.width(), 0), 0.0);
    const double ch = std::max(tame(content.height(), 0), 0.0);
    // A control width that is not a number gets the floating card, as narrow as the text allows.
    const bool inPlace = fitsInPlace(control.width()) && std::isfinite(control.width());
    const double rw = std::max(tame(control.width(), 0), 0.0);
    const double rh = std::max(tame(control.height(), 0), 0.0);
    const double midX = tame(control.x(), 0) + rw / 2;
    const double top = tame(control.y(), 0);
    const auto scaleFor = [cw](double w) { return cw <= 0 ? 1.0 : std::min((w - 2 * contentInset) / cw, 1.0); };
    if (inPlace) {
        const double w = std::max(rw, std::min(rw + 2 * inPlaceGrowth, cw + 2 * horizontalPadding));
        const double s = scaleFor(w);
        const double h = std::max(rh, ch * s + 2 * verticalPadding);
        return {QRectF(midX - w / 2, top + rh / 2 - h / 2, w, h), true, s};
    }
    const double w = std::min(rw + 2 * floatingGrowth, cw + 2 * horizontalPadding);
    const double s = scaleFor(w);
    const double h = ch * s + 2 * verticalPadding;
    return {QRectF(midX - w / 2, top - floatingGap - h, w, h), false, s};
}

} // namespace OneMomentFit
