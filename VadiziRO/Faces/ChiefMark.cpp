/*
 * Paints a round face in layers: disc, bottom band, then features, all cut to the disc. The size
 * setter also drives the implicit size, while painting fits the mark into whatever room the item
 * really has. Each setter ignores an equal value, and otherwise signals and asks for a repaint.
 */
#include "ChiefMark.h"

#include "Faces/FaceMetrics.h"
#include "Faces/FacePainter.h"
#include "Faces/HelperMark.h"

#include <QPainter>

#include <cmath>

ChiefMark::ChiefMark(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(m_size, m_size);
}

void ChiefMark::setSize(qreal size)
{
    // Infinity and NaN become 0. A NaN let through would never equal itself, so every later set
    // would count as a change.
    size = std::isfinite(size) ? std::clamp<qreal>(size, 0, 4096) : 0;
    if (m_size == size)
        return;
    m_size = size;
    setImplicitSize(size, size);
    Q_EMIT markChanged();
    update();
}

void ChiefMark::setFillColour(const QColor &colour)
{
    if (m_fill == colour)
        return;
    m_fill = colour;
    Q_EMIT markChanged();
    update();
}

void ChiefMark::setInkColour(const QColor &colour)
{
    if (m_ink == colour)
        return;
    m_ink = colour;
    Q_EMIT markChanged();
    update();
}

void ChiefMark::paint(QPainter *painter)
{
    // A size of 20 in an item 30 by 20 paints a square of 20, moved 5 to the right, with its band
    // from y 16 to 20.
    const double s = std::min({m_size, width(), height()});
    if (!(s > 0))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate((width() - s) / 2, (height() - s) / 2);
    const QRectF square(0, 0, s, s);
    QPainterPath disc;
    disc.addEllipse(square);
    // The clip rounds off the band's square corners, so it must be set before the band is filled.
    painter->setClipPath(disc);
    painter->fillPath(disc, m_fill);
    painter->fillRect(QRectF(0, s - s / 5, s, s / 5), FaceMetrics::colour(QString::fromLatin1(FaceMetrics::jade)));
    FacePainter::features(*painter, HelperShapes::look(HelperShape::circle), square, s,
                          HelperMark::mouthDepth(HelperMark::Mood::normal), m_ink);
    painter->restore();
}
