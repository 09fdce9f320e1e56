#pragma once
#include <QColor>
#include <QPointF>
#include <QString>

// Measures every face drawing shares. Side is a face's drawn edge in points;
// box units are units of the 100 x 100 outline box.
namespace FaceMetrics {
// Below 32 points a face shows neither initials nor a letter badge.
bool showsDetail(double size);
// Eye radius in box units: larger as the face shrinks, 4.3 to 6.2.
double eyeRadius(double side);
// Line width of the mouth in box units, 4 to 6.8.
double strokeWidth(double side);
// The point at 45 degrees up and right on the centre line of a ring of width
// `width` inside a `size` square.
QPointF cornerPoint(double size, double width);
// Diameter of a status dot in points.
double dotDiameter(double size);

// The fixed colours of the faces, the same in light and dark appearance.
inline constexpr char ink[] = "#172321";
inline constexpr char jade[] = "#1F7A69";
inline constexpr char darkInk[] = "#E6EFEC";
inline constexpr char pausedBody[] = "#B8BFBE";
inline constexpr char pausedInk[] = "#4F625F";
inline constexpr char watchDot[] = "#9FDCCB";
inline constexpr double compactMouthDepth = 2.6;
inline constexpr double doneMouthDepth = 6.5;

// Hex text as an opaque sRGB colour: "#" trimmed, read base 16; unreadable
// or empty text is black.
QColor colour(const QString &hex, double alpha = 1.0);
} // namespace FaceMetrics
