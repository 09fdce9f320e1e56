/*
 * Paints the picture of a paused helper in layers, from the bottom up. draw() fills the grey
 * shape, puts features or initials on it, and moves the painter's origin before it calls
 * pauseBadge(), which knows only its own square. The badge comes last so that the face cannot
 * cover it.
 */
#include "PausedFace.h"

#include "Faces/FacePainter.h"
#include "home/HomeCopy.h"

#include <QPainter>

PausedFace::PausedFace(QQuickItem *parent) : FaceItem(parent)
{ }

void PausedFace::pauseBadge(QPainter &painter, double b, const QColor &card, const QColor &bars)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(card);
    painter.drawEllipse(QRectF(0, 0, b, b));
    const double w = b * 0.14, h = b * 0.42, gap = b * 0.12;
    painter.setBrush(bars);
    // Centres the two bars: with b = 100, left is 50 - 6 - 14 = 30, so they span 30 to 44 and 56
    // to 70.
    const double left = b / 2 - gap / 2 - w;
    for (double x : {left, left + w + gap})
        painter.drawRoundedRect(QRectF(x, b / 2 - h / 2, w, h), w / 2, w / 2);
}

void PausedFace::draw(QPainter &painter, double s)
{
    const HelperShapeLook look = HelperShapes::look(helperShape());
    const QRectF face(0, 0, s, s);
    painter.fillPath(FacePainter::centred(SVGPath::parse(look.path), face), m_grey);
    if (facesOn())
        FacePainter::features(painter, look, face, s, 0, m_slate);
    else if (s >= 32)
        FacePainter::fittedText(painter, face, initials(title()), FacePainter::semibold(s * 0.3 * textScale(), true),
                                m_slate);
    if (s >= 32) {
        const double b = s * 0.32;
        painter.save();
        painter.translate(s - b, s - b);
        pauseBadge(painter, b, m_card, m_slate);
        painter.restore();
    }
}
