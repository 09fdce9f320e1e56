#pragma once
#include "Faces/SVGPath.h"
#include "goals/HelperIdentity.h"

#include <QList>
#include <QString>

// One face outline of the catalogue: its path in a 100 x 100 box (y down),
// where its eyes sit, its mouth line and its default colour.
struct HelperShapeLook
{
    HelperShape shape = HelperShape::pebble;
    QString path;
    Point2 eyeLeft;
    Point2 eyeRight;
    double mouthY = 0;
    double mouthWidth = 0;
    QString colour;
    bool operator==(const HelperShapeLook &) const = default;
};

namespace HelperShapes {
// The fifteen rows, the circle first, then the shapes in their enumeration order.
const QList<HelperShapeLook> &looks();
// The shape's row; the pebble row when none matches.
HelperShapeLook look(HelperShape shape);
// The shape's outline, parsed once per process (thread-safe first use).
const QList<SVGSegment> &segments(HelperShape shape);
// The raw value's shape; pebble for text that names none.
HelperShape fromRawOrPebble(const QString &raw);
} // namespace HelperShapes
