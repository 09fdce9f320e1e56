#pragma once
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>

// The glyph images of the faces the first screen's text is set in, drawn
// while the window's types load, so the first frame finds them in the raster
// engine's glyph cache (kept per font engine, glyph format and quarter pixel,
// whatever image is drawn into) instead of rasterising them as it draws. The
// pixels are the ones it would make itself. One picture and one painter for
// all steps: a painter and an image a step made the window's types come
// later by as much as the drawing gained.
class GlyphWarmer
{
public:
    explicit GlyphWarmer(const QList<QFont> &fonts);
    // The next step, about a fifth of a millisecond; false once all are done.
    bool step();

private:
    QImage m_image;
    QPainter m_painter;
    QList<std::function<void()>> m_steps;
};
