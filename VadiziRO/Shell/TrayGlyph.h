#pragma once
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// The tray item's glyph: a disc with an oval hole while the status rests on
// fresh, confirmed data, a thin ring otherwise; a count badge is drawn into
// the icon, since a tray shows no text beside it.
namespace TrayGlyph {
// Paints the glyph into `rect` (16 units a side at the design size).
void paint(QPainter &painter, const QRectF &rect, bool live, const QColor &ink);
// A square picture of `side` pixels with the glyph and, when `badge` is not
// empty, the badge in its lower right corner.
QImage render(int side, bool live, const QString &badge, const QColor &ink, const QColor &badgeFill,
              const QColor &badgeInk);
} // namespace TrayGlyph
