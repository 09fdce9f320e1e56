/*
 * Holds the table of face outlines and hands out each one as a whole row or as parsed path
 * segments. The table and the parsed cache are function-local statics, built on first use and
 * constant afterwards, so references to them stay valid while callers draw. A caller that paints a
 * face takes the eyes and mouth from look and the outline from segments for the same shape; both
 * use the same 100 x 100 box, so they line up once scaled alike.
 */
#include "HelperShapeLook.h"

#include <QHash>

namespace HelperShapes {

// Row order matters to look, which falls back to index 1, so the pebble must stay second. Give a
// shape a single row: look takes the first match, while the cache in segments keeps the last one
// inserted.
const QList<HelperShapeLook> &looks()
{
    using S = HelperShape;
    // Each row gives shape, path, left eye, right eye, mouth line, mouth width and colour. The
    // features follow the outline, not the box: the triangle is narrow at the top, so its eyes sit
    // at 61 and its mouth at 73, against 45 and 59 in the circle. The circle is two arcs, from
    // (50, 3) to (50, 97) and back, because an SVG arc whose ends coincide draws nothing.
    static const QList<HelperShapeLook> rows = {
        {S::circle,
         QStringLiteral("M50 3 A47 47 0 1 1 50 97 A47 47 0 1 1 50 3 Z"),
         {40, 45},
         {60, 45},
         59,
         14,
         QStringLiteral("#172321")},
        {S::pebble,
         QStringLiteral("M52 11 C77 10 95 27 95 51 C95 76 76 90 50 90 C24 90 5 78 5 54 C5 30 25 12 52 11 Z"),
         {40, 47},
         {60, 47},
         60,
         14,
         QStringLiteral("#94C3B7")},
        {S::roundedSquare,
         QStringLiteral("M32 6 L68 6 A26 26 0 0 1 94 32 L94 68 A26 26 0 0 1 68 94 L32 94 A26 26 0 0 1 6 68 L6 32 "
                        "A26 26 0 0 1 32 6 Z"),
         {40, 46},
         {60, 46},
         60,
         14,
         QStringLiteral("#C7B592")},
        {S::tallCapsule,
         QStringLiteral("M50 4 L50 4 A29 29 0 0 1 79 33 L79 67 A29 29 0 0 1 50 96 L50 96 A29 29 0 0 1 21 67 L21 33 "
                        "A29 29 0 0 1 50 4 Z"),
         {41, 44},
         {59, 44},
         57,
         12,
         QStringLiteral("#95BFD2")},
        {S::softTriangle,
         QStringLiteral("M63.17 26.2 L86.93 69.83 A15 15 0 0 1 73.75 92 L26.25 92 A15 15 0 0 1 13.07 69.83 "
                        "L36.83 26.2 A15 15 0 0 1 63.17 26.2 Z"),
         {41, 61},
         {59, 61},
         73,
         12,
         QStringLiteral("#B6B2D7")},
        {S::wideOval,
         QStringLiteral("M50 13 A47 38 0 1 1 50 89 A47 38 0 1 1 50 13 Z"),
         {39, 47},
         {61, 47},
         60,
         14,
         QStringLiteral("#D5AE9C")},
        {S::egg,
         QStringLiteral("M50 5 C72 5 90 33 90 59 C90 81 73 96 50 96 C27 96 10 81 10 59 C10 33 28 5 50 5 Z"),
         {40, 55},
         {60, 55},
         68,
         14,
         QStringLiteral("#ACBF9C")},
        {S::softDiamond,
         QStringLiteral("M59.9 11.9 L88.1 40.1 A14 14 0 0 1 88.1 59.9 L59.9 88.1 A14 14 0 0 1 40.1 88.1 L11.9 59.9 "
                        "A14 14 0 0 1 11.9 40.1 L40.1 11.9 A14 14 0 0 1 59.9 11.9 Z"),
         {41, 46},
         {59, 46},
         59,
         12,
         QStringLiteral("#D1ABBF")},
        {S::softHexagon,
         QStringLiteral("M55.5 4.18 L86.94 22.32 A11 11 0 0 1 92.44 31.85 L92.44 68.15 A11 11 0 0 1 86.94 77.68 "
                        "L55.5 95.82 A11 11 0 0 1 44.5 95.82 L13.06 77.68 A11 11 0 0 1 7.56 68.15 L7.56 31.85 "
                        "A11 11 0 0 1 13.06 22.32 L44.5 4.18 A11 11 0 0 1 55.5 4.18 Z"),
         {40, 46},
         {60, 46},
         60,
         14,
         QStringLiteral("#BCBA94")},
        {S::cushion,
         QStringLiteral("M28 15 L72 15 A24 24 0 0 1 96 39 L96 61 A24 24 0 0 1 72 85 L28 85 A24 24 0 0 1 4 61 L4 39 "
                        "A24 24 0 0 1 28 15 Z"),
         {39, 46},
         {61, 46},
         59,
         14,
         QStringLiteral("#D7ABAA")},
        {S::softPentagon,
         QStringLiteral("M56.47 8.7 L90.14 33.16 A11 11 0 0 1 94.13 45.46 L81.27 85.04 A11 11 0 0 1 70.81 92.64 "
                        "L29.19 92.64 A11 11 0 0 1 18.73 85.04 L5.87 45.46 A11 11 0 0 1 9.86 33.16 L43.53 8.7 "
                        "A11 11 0 0 1 56.47 8.7 Z"),
         {40, 50},
         {60, 50},
         64,
         14,
         QStringLiteral("#CEB294")},
        {S::softOctagon,
         QStringLiteral("M71.09 7.07 L92.93 28.91 A8 8 0 0 1 95.27 34.56 L95.27 65.44 A8 8 0 0 1 92.93 71.09 "
                        "L71.09 92.93 A8 8 0 0 1 65.44 95.27 L34.56 95.27 A8 8 0 0 1 28.91 92.93 L7.07 71.09 "
                        "A8 8 0 0 1 4.73 65.44 L4.73 34.56 A8 8 0 0 1 7.07 28.91 L28.91 7.07 A8 8 0 0 1 34.56 4.73 "
                        "L65.44 4.73 A8 8 0 0 1 71.09 7.07 Z"),
         {40, 46},
         {60, 46},
         60,
         14,
         QStringLiteral("#A2BAD9")},
        {S::leaf,
         QStringLiteral("M12 6 L50 6 A44 44 0 0 1 94 50 L94 88 A6 6 0 0 1 88 94 L50 94 A44 44 0 0 1 6 50 L6 12 "
                        "A6 6 0 0 1 12 6 Z"),
         {40, 47},
         {60, 47},
         61,
         14,
         QStringLiteral("#90C2C4")},
        {S::wideCapsule,
         QStringLiteral("M31 23 L69 23 A27 27 0 0 1 96 50 L96 50 A27 27 0 0 1 69 77 L31 77 A27 27 0 0 1 4 50 L4 50 "
                        "A27 27 0 0 1 31 23 Z"),
         {39, 46},
         {61, 46},
         58,
         14,
         QStringLiteral("#9BC2AC")},
        {S::gumdrop,
         QStringLiteral("M42.84 6 L57.16 6 A24 24 0 0 1 80.47 24.31 L93.37 77.15 A12 12 0 0 1 81.72 92 L18.28 92 "
                        "A12 12 0 0 1 6.63 77.15 L19.53 24.31 A24 24 0 0 1 42.84 6 Z"),
         {40, 50},
         {60, 50},
         64,
         14,
         QStringLiteral("#C2AFD1")},
    };
    return rows;
}

HelperShapeLook look(HelperShape shape)
{
    for (const HelperShapeLook &row : looks())
        if (row.shape == shape)
            return row;
    return looks().at(1); // the pebble row; every shape has a row, so only a guard
}

const QList<SVGSegment> &segments(HelperShape shape)
{
    // The lambda parses all rows together on the first call, so later calls, such as one per
    // repaint, cost only a hash lookup.
    static const QHash<HelperShape, QList<SVGSegment>> cache = [] {
        QHash<HelperShape, QList<SVGSegment>> parsed;
        for (const HelperShapeLook &row : looks())
            parsed.insert(row.shape, SVGPath::parse(row.path));
        return parsed;
    }();
    // The function returns a reference, so the missing case needs an object that outlives the
    // call. A shape with no row gets this empty outline, not the pebble's as in look.
    static const QList<SVGSegment> none;
    const auto it = cache.constFind(shape);
    return it == cache.constEnd() ? none : *it;
}

HelperShape fromRawOrPebble(const QString &raw)
{
    // Unknown text gives no value, which value_or turns into the pebble, so callers need no check
    // of their own.
    return fromRaw(raw).value_or(HelperShape::pebble);
}

} // namespace HelperShapes
