#include "Shell/GlyphWarmer.h"

#include <QFontMetricsF>

GlyphWarmer::GlyphWarmer(const QList<QFont> &fonts) : m_image(2048, 96, QImage::Format_RGB32)
{
    m_painter.begin(&m_image);
    m_painter.setPen(Qt::black);
    // By how often they show in titles, names and times; the faces' order
    // within each group, each at the four quarter pixels.
    static const QString groups[] = {
        QStringLiteral("etaoinsrhl dcum"),
        QStringLiteral("fpgwybvk.,'’:"),
        QStringLiteral("0123456789xjqz-"),
        QStringLiteral("TAISMWHCNDGRBE"),
        QStringLiteral("OLPFYUJKVQXZ!?"),
    };
    for (const QString &text : groups) {
        for (const QFont &font : fonts) {
            for (int quarter = 0; quarter < 4; ++quarter) {
                m_steps.append([this, font, text, quarter] {
                    m_painter.setFont(font);
                    m_painter.drawText(QPointF(1 + quarter / 4.0, QFontMetricsF(font).ascent() + 1), text);
                });
            }
        }
    }
}

bool GlyphWarmer::step()
{
    if (m_steps.isEmpty())
        return false;
    m_steps.takeFirst()();
    return true;
}
