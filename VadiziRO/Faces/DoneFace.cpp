/*
 * Paints a helper's filled outline with either its face or the title's initials, then a bordered
 * rounded bar under it.
 */
#include "DoneFace.h"

#include "Faces/FaceMetrics.h"
#include "Faces/FacePainter.h"
#include "home/HomeCopy.h"

#include <QPainter>

DoneFace::DoneFace(QQuickItem *parent) : FaceItem(parent)
{
    // The base constructor has set a square size, and setSize() applies extent() only when the
    // size changes, so the default needs its own: 44 gives 48.4 by 51.04.
    setImplicitSize(size() * 1.1, size() * 1.16);
}

void DoneFace::draw(QPainter &painter, double s)
{
    const HelperShapeLook look = HelperShapes::look(helperShape());
    const QRectF face(s * 0.05, 0, s, s);
    const QPainterPath outline = FacePainter::centred(SVGPath::parse(look.path), face);
    const QColor ink = FaceMetrics::colour(QString::fromLatin1(FaceMetrics::ink));
    painter.fillPath(outline,
                     FaceMetrics::colour(colour().isEmpty() ? QString::fromLatin1(FaceMetrics::pausedBody) : colour()));
    if (facesOn()) {
        // The curve drops half as far as its control point, hence the doubling: 13 units of dip
        // put the lowest point 6.5 units down.
        FacePainter::features(painter, look, face, s, 2 * FaceMetrics::doneMouthDepth, ink);
    } else if (s >= 32) {
        // The closed faces' initials follow the theme's typeface and text scale.
        FacePainter::fittedText(painter, face, initials(title()), FacePainter::semibold(s * 0.3 * textScale(), true),
                                ink);
    }
    const QRectF plinth(0, s, s * 1.1, s * 0.16);
    const double radius = s * 0.06;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_card);
    painter.drawRoundedRect(plinth, radius, radius);
    // A border of width 1 drawn inside the edge.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_ringTrack, 1));
    painter.drawRoundedRect(plinth.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
}
