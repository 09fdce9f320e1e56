/*
 * Turns outline segments in 100-unit box coordinates into painter paths, and draws features,
 * fitted text and progress arcs. stretched() and centred() share walk() and differ only in the
 * mapping they pass to it. features() and fittedText() save and restore the painter, so their pens
 * and fonts do not leak; ringArc() draws with whatever pen and brush the caller has set.
 */
#include "FacePainter.h"

#include "Faces/FaceMetrics.h"
#include "Theme/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace FacePainter {

namespace {

// Maps control points as well as end points, which is exact for scaling and shifting: a cubic
// mapped this way is the same curve, moved.
template <typename Map> QPainterPath walk(const QList<SVGSegment> &segments, Map map)
{
    QPainterPath path;
    for (const SVGSegment &s : segments) {
        switch (s.kind) {
        case SVGSegment::Kind::move:
            path.moveTo(map(s.to));
            break;
        case SVGSegment::Kind::line:
            path.lineTo(map(s.to));
            break;
        case SVGSegment::Kind::cubic:
            path.cubicTo(map(s.c1), map(s.c2), map(s.to));
            break;
        case SVGSegment::Kind::close:
            path.closeSubpath();
            break;
        }
    }
    return path;
}

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

} // namespace

QPainterPath stretched(const QList<SVGSegment> &segments, const QRectF &rect)
{
    const double sx = rect.width() / 100, sy = rect.height() / 100;
    return walk(segments, [&](Point2 p) { return QPointF(rect.left() + sx * p.x, rect.top() + sy * p.y); });
}

QPainterPath centred(const QList<SVGSegment> &segments, const QRectF &rect)
{
    // The smaller scale serves both axes, so the outline keeps its proportions: a 200 by 100 rect
    // gives k = 1 and an origin 50 in from the left.
    const double k = std::min(rect.width(), rect.height()) / 100;
    const QPointF origin(rect.center().x() - 50 * k, rect.center().y() - 50 * k);
    return walk(segments, [&](Point2 p) { return QPointF(origin.x() + k * p.x, origin.y() + k * p.y); });
}

QPainterPath trimmed(const QPainterPath &path, double fraction)
{
    fraction = std::clamp(finiteOr(fraction, 0), 0.0, 1.0);
    QPainterPath out;
    if (fraction <= 0 || path.isEmpty())
        return out;
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    double total = 0;
    for (const QPolygonF &polygon : polygons)
        for (qsizetype i = 1; i < polygon.size(); ++i)
            total += QLineF(polygon[i - 1], polygon[i]).length();
    // Length still to be drawn, carried across subpaths. On a square with sides of 10 and a
    // fraction of 0.6 it goes 24, 14, 4, and the third edge is cut at 0.4.
    double left = total * fraction;
    for (const QPolygonF &polygon : polygons) {
        if (polygon.isEmpty())
            continue;
        out.moveTo(polygon.front());
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            const QLineF edge(polygon[i - 1], polygon[i]);
            if (edge.length() >= left) {
                // When the whole path has no length, both lengths are 0 and the division must be
                // skipped.
                if (edge.length() > 0)
                    out.lineTo(edge.pointAt(left / edge.length()));
                return out;
            }
            out.lineTo(polygon[i]);
            left -= edge.length();
        }
    }
    return out;
}

QPainterPath mouthHalf(double y, double width, double depth, bool leftward, const QRectF &rect)
{
    const double sign = leftward ? -1 : 1;
    const double k = std::min(rect.width(), rect.height()) / 100;
    const QPointF origin(rect.center().x() - 50 * k, rect.center().y() - 50 * k);
    const auto at = [&](double x, double yy) { return QPointF(origin.x() + k * x, origin.y() + k * yy); };
    // Both halves start at the same point with a level control point, so they join without a kink.
    // Here depth is the true drop, unlike dip in features(), where the curve falls half as far.
    QPainterPath path(at(50, y + depth));
    path.quadTo(at(50 + sign * width / 4, y + depth), at(50 + sign * width / 2, y));
    return path;
}

void features(QPainter &painter, const HelperShapeLook &look, const QRectF &face, double px, double dip,
              const QColor &ink, double leftEyeScale, double rightEyeScale)
{
    const double k = face.width() / 100;
    const double eye = k * FaceMetrics::eyeRadius(px);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    const std::pair<Point2, double> eyes[] = {{look.eyeLeft, leftEyeScale}, {look.eyeRight, rightEyeScale}};
    for (const auto &[centre, scale] : eyes) {
        // Not a number counts as 0 and hides the eye; larger scales stop at double.
        const double r = eye * std::clamp(finiteOr(scale, 0), 0.0, 2.0);
        if (r > 0)
            painter.drawEllipse(QPointF(face.left() + k * centre.x, face.top() + k * centre.y), r, r);
    }
    const double h = look.mouthWidth / 2;
    const auto at = [&](double x, double y) { return QPointF(face.left() + k * x, face.top() + k * y); };
    QPainterPath mouth(at(50 - h, look.mouthY));
    mouth.quadTo(at(50, look.mouthY + dip), at(50 + h, look.mouthY));
    QPen pen(ink, k * FaceMetrics::strokeWidth(px), Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    painter.drawPath(mouth);
    painter.restore();
}

QFont semibold(double pixelSize, bool themed)
{
    QFont font;
    if (themed)
        font.setFamily(QString::fromLatin1(Fonts::family));
    font.setWeight(QFont::DemiBold);
    // QFont needs a pixel size above zero, so the result is held from 1 to 4096.
    font.setPixelSize(std::max(1, int(std::lround(std::clamp(finiteOr(pixelSize, 1), 1.0, 4096.0)))));
    return font;
}

void fittedText(QPainter &painter, const QRectF &rect, const QString &text, QFont font, const QColor &colour)
{
    if (text.isEmpty() || rect.width() <= 0)
        return;
    // The font must be sized in pixels, as semibold() returns it; for a point-sized one this is -1
    // and the loop does not run. From 13 it tries down to 6, and keeps 6 even if the text is still
    // too wide.
    const int full = font.pixelSize();
    // Shrink in whole pixels, to half the size at most.
    for (int size = full; size >= std::max(1, full / 2); --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(text) <= rect.width())
            break;
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

void ringArc(QPainter &painter, const QRectF &circle, double progress)
{
    const double p = std::max(0.0, finiteOr(progress, 0));
    if (p <= 0)
        return;
    // A full turn is drawn as an ellipse, which has no ends but fills with the current brush, so
    // the caller must clear the brush first.
    if (p >= 1) {
        painter.drawEllipse(circle);
        return;
    }
    // Qt counts sixteenths of a degree, anticlockwise from three o'clock.
    painter.drawArc(circle, 90 * 16, -int(std::lround(p * 360 * 16)));
}

} // namespace FacePainter
