/*
 * Draws a status glyph with QPainter and can turn it into a square image with a badge on top.
 * render() makes a transparent image, has paint() draw the glyph over its full area, then lays the
 * badge over that. All sizes derive from the target's width or side, so the same code serves any
 * icon size.
 */
#include "Shell/TrayGlyph.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace TrayGlyph {

void paint(QPainter &painter, const QRectF &rect, bool live, const QColor &ink)
{
    // Lengths are given for a 16-unit image; scale them to the rectangle.
    const double unit = rect.width() / 16.0;
    // At 16 units the disc runs from 1.25 to 14.75, 13.5 across; the hole below then spans 3.95 to
    // 8.54 across and 4.49 to 8.0 down.
    const QRectF disc = rect.adjusted(1.25 * unit, 1.25 * unit, -1.25 * unit, -1.25 * unit);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (live) {
        // The hole sits left of the centre, just above the middle line: with
        // y growing downward its top is at 0.50 of the disc's height less its own.
        const QRectF hole(disc.left() + 0.20 * disc.width(),
                          disc.bottom() - 0.50 * disc.height() - 0.26 * disc.height(), 0.34 * disc.width(),
                          0.26 * disc.height());
        // The hole is cut out of the path rather than painted over, so whatever lies behind the
        // glyph shows through it.
        QPainterPath path;
        path.addEllipse(disc);
        QPainterPath cut;
        cut.addEllipse(hole);
        painter.fillPath(path.subtracted(cut), ink);
    } else {
        // Half the pen's width: the stroke is centred on its outline, so this puts the ring's
        // outer edge exactly on the disc's edge.
        const double inset = 0.75 * unit;
        painter.setPen(QPen(ink, 1.5 * unit));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(disc.adjusted(inset, inset, -inset, -inset));
    }
    painter.restore();
}

QImage render(int side, bool live, const QString &badge, const QColor &ink, const QColor &badgeFill,
              const QColor &badgeInk)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(0, 0, side, side), live, ink);
    if (!badge.isEmpty()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont font;
        font.setPixelSize(qMax(6, int(side * 0.42)));
        font.setBold(true);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const double height = side * 0.55;
        // At least as wide as high, so a short badge becomes a circle, and at most the whole side.
        // For a side of 32 the height is 17.6 and the width stays between 17.6 and 32.
        const double width = qMin<double>(side, qMax(height, metrics.horizontalAdvance(badge) + height * 0.5));
        const QRectF pill(side - width, side - height, width, height);
        painter.setPen(Qt::NoPen);
        painter.setBrush(badgeFill);
        painter.drawRoundedRect(pill, height / 2, height / 2);
        painter.setPen(badgeInk);
        painter.drawText(pill, Qt::AlignCenter, badge);
    }
    painter.end();
    return image;
}

} // namespace TrayGlyph
