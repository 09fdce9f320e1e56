#pragma once
#include <QRectF>
#include <QSizeF>

// Where the "One moment" card goes for a control that held back a click: over
// a control wide enough to hold it, else just above it; and how much its text
// shrinks to fit. A pure function of the text's size and the control's frame.
namespace OneMomentFit {

struct Placement
{
    QRectF frame; // in the control's coordinate space
    bool inPlace = false; // covers the control rather than floating above it
    double scale = 1; // at most 1: the text only ever shrinks
    bool operator==(const Placement &) const = default;
};

constexpr double minInPlaceWidth = 60;
constexpr double inPlaceGrowth = 6; // per side
constexpr double floatingGrowth = 20; // per side
constexpr double floatingGap = 6;
constexpr double horizontalPadding = 10; // per side
constexpr double contentInset = 4; // per side
constexpr double verticalPadding = 5; // per side

bool fitsInPlace(double width);
// Sizes that are not finite, or beyond what a window can hold, are brought
// back into range first, so the frame is always finite.
Placement place(QSizeF content, QRectF control);

} // namespace OneMomentFit
