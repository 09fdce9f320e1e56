/*
 * Decodes a picture when its source is set and paints it, scaled and centred, as the fill of a
 * rounded rectangle. Decoding happens once per source in setSource(); changes to radius or crop
 * only ask for a repaint of the image already held.
 */
#include "Talk/RoundedPicture.h"

#include <QPainter>

RoundedPicture::RoundedPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QImage RoundedPicture::decode(const QUrl &source)
{
    if (source.isLocalFile())
        return QImage(source.toLocalFile());
    if (source.scheme() != QLatin1String("data"))
        return {};
    // data:[type][;base64],payload
    const QByteArray whole = source.toEncoded(QUrl::FullyEncoded);
    const qsizetype comma = whole.indexOf(',');
    if (comma < 0)
        return {};
    const QByteArray head = whole.left(comma);
    // Percent signs are undone before the base64 step, since a "+" in the payload may arrive as
    // "%2B".
    const QByteArray payload = QByteArray::fromPercentEncoding(whole.mid(comma + 1));
    const QByteArray bytes = head.endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
    return QImage::fromData(bytes);
}

void RoundedPicture::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    m_image = decode(source);
    // Image and size are in place before sourceChanged is emitted, so a handler that reads `ready`
    // or the implicit size sees the new picture. A failed decode gives 0 by 0.
    setImplicitSize(m_image.width(), m_image.height());
    update();
    Q_EMIT sourceChanged();
}

void RoundedPicture::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    update();
    Q_EMIT looksChanged();
}

void RoundedPicture::setCrop(bool crop)
{
    if (crop == m_crop)
        return;
    m_crop = crop;
    update();
    Q_EMIT looksChanged();
}

void RoundedPicture::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QSizeF frame(width(), height());
    const QSizeF drawn
        = QSizeF(m_image.size()).scaled(frame, m_crop ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    // A 200 by 100 picture in a 50 by 50 frame is drawn 100 by 50 from x = -25 when cropped, and
    // 50 by 25 from y = 12.5 when fitted.
    const QRectF target((frame.width() - drawn.width()) / 2, (frame.height() - drawn.height()) / 2, drawn.width(),
                        drawn.height());
    // Painted as a brush so that the rounded edge is smoothed.
    QBrush brush(m_image);
    // Points are scaled first and then moved, although the calls stand the other way round, so the
    // image's corner lands on the target's corner.
    QTransform place;
    place.translate(target.x(), target.y());
    place.scale(drawn.width() / m_image.width(), drawn.height() / m_image.height());
    brush.setTransform(place);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    // Cutting the target to the frame puts the rounded corners on the part that is seen, not on
    // the overflow.
    painter->drawRoundedRect(target.intersected(QRectF(QPointF(0, 0), frame)), m_radius, m_radius);
}
