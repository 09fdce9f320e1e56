#pragma once
#include "Faces/HelperShapeLook.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// The drawing steps the face items share, in item coordinates (points).
namespace FacePainter {

// Segments laid into `rect`, the box stretched over it on each axis.
QPainterPath stretched(const QList<SVGSegment> &segments, const QRectF &rect);
// Segments laid into the largest square that fits `rect`, centred.
QPainterPath centred(const QList<SVGSegment> &segments, const QRectF &rect);
// The first `fraction` (0 to 1) of the path's length, as an open polyline.
QPainterPath trimmed(const QPainterPath &path, double fraction);
// One half of a mouth, from its lowest point out to one corner, centred mapping.
QPainterPath mouthHalf(double y, double width, double depth, bool leftward, const QRectF &rect);

// Eyes and mouth of `look` over a face square `face`. `px` chooses eye
// radius and line width; the mouth's control point sits `dip` box units below
// its ends. Eye scales of 0 leave an eye out.
void features(QPainter &painter, const HelperShapeLook &look, const QRectF &face, double px, double dip,
              const QColor &ink, double leftEyeScale = 1, double rightEyeScale = 1);

// A semibold font of `pixelSize`, the theme's face when `themed`, else the system's.
QFont semibold(double pixelSize, bool themed);
// Centred text that shrinks to as little as half its size to fit `rect`.
void fittedText(QPainter &painter, const QRectF &rect, const QString &text, QFont font, const QColor &colour);

// A progress arc from twelve o'clock, clockwise, over `progress` of a turn.
void ringArc(QPainter &painter, const QRectF &circle, double progress);

} // namespace FacePainter
