/*
 * Holds the values a face is drawn from and wraps its painting. Setters ignore an equal value;
 * otherwise they store it and end in changed(), which emits the one shared signal and schedules a
 * repaint. paint() then works out the side that fits, moves the painter to the drawing's corner
 * and hands over to the subclass's draw(), which can work from the origin.
 */
#include "FaceItem.h"

#include <QPainter>

#include <cmath>

FaceItem::FaceItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(m_size, m_size);
}

void FaceItem::changed()
{
    Q_EMIT faceChanged();
    update();
}

void FaceItem::setColourField(QColor &field, const QColor &value)
{
    if (field == value)
        return;
    field = value;
    changed();
}

void FaceItem::setShape(const QString &raw)
{
    setHelperShape(HelperShapes::fromRawOrPebble(raw));
}

void FaceItem::setHelperShape(HelperShape shape)
{
    if (m_shape == shape)
        return;
    m_shape = shape;
    changed();
}

void FaceItem::setColour(const QString &hex)
{
    if (m_colour == hex)
        return;
    m_colour = hex;
    changed();
}

void FaceItem::setInitial(const QString &initial)
{
    if (m_initial == initial)
        return;
    m_initial = initial;
    changed();
}

void FaceItem::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    changed();
}

void FaceItem::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    changed();
}

void FaceItem::setFacesOn(bool on)
{
    if (m_facesOn == on)
        return;
    m_facesOn = on;
    changed();
}

void FaceItem::setTextScale(qreal scale)
{
    // A bad scale falls back to 1, so the comparison below never sees not a number, which would
    // differ from itself and repaint each time.
    if (!std::isfinite(scale) || scale <= 0)
        scale = 1;
    if (m_textScale == scale)
        return;
    m_textScale = scale;
    changed();
}

void FaceItem::setSize(qreal size)
{
    // Not a number, negative or absurd sizes draw nothing rather than a giant texture.
    if (!std::isfinite(size) || size < 0)
        size = 0;
    size = std::min<qreal>(size, 4096);
    if (m_size == size)
        return;
    m_size = size;
    const QSizeF factors = extent();
    setImplicitSize(size * factors.width(), size * factors.height());
    changed();
}

void FaceItem::paint(QPainter *painter)
{
    const QSizeF factors = extent();
    // For size 64 in a 100 by 58 item with factors 1.1 and 1.16, the height allows 50, so the
    // drawing is 55 by 58 and moves right by 22.5.
    const double side = std::min(m_size, std::min(width() / factors.width(), height() / factors.height()));
    if (!(side > 0))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // Centred in the item when it is larger than the drawing.
    painter->translate((width() - side * factors.width()) / 2, (height() - side * factors.height()) / 2);
    draw(*painter, side);
    painter->restore();
}
