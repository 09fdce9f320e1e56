/*
 * Turns a symbol and a colour into an image URL, and that URL's request back into a picture. url()
 * packs both into path and query, requestImage() splits them again, and svg() supplies the
 * coloured text to render. The alpha travels apart from the RGB: the SVG gets the RGB alone, and
 * the alpha becomes the painter's opacity.
 */
#include "Theme/IconProvider.h"

#include "Theme/Icons.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

IconProvider::IconProvider() : QQuickImageProvider(QQuickImageProvider::Image)
{ }

QUrl IconProvider::url(const QString &symbol, const QColor &colour)
{
    QUrl result;
    result.setScheme(QStringLiteral("image"));
    result.setHost(QLatin1String(id));
    result.setPath(QLatin1Char('/') + symbol);
    // Opaque red, "#ffff0000", is sent as "ffff0000"; requestImage() puts the '#' back.
    result.setQuery(colour.name(QColor::HexArgb).mid(1));
    return result;
}

QByteArray IconProvider::svg(const QString &symbol, const QColor &colour)
{
    QFile file(Icons::file(symbol));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = file.readAll();
    text.replace("currentColor", colour.name(QColor::HexRgb).toLatin1());
    return text;
}

QImage IconProvider::requestImage(const QString &request, QSize *size, const QSize &requestedSize)
{
    const qsizetype mark = request.indexOf(QLatin1Char('?'));
    const QString symbol = mark < 0 ? request : request.left(mark);
    const QColor colour = mark < 0 ? QColor(Qt::black) : QColor(QLatin1Char('#') + request.mid(mark + 1));
    const QSize side(requestedSize.width() > 0 ? requestedSize.width() : 24,
                     requestedSize.height() > 0 ? requestedSize.height() : 24);
    QImage image(side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg(symbol, colour));
    // A symbol without a file gives empty SVG text, so the picture stays transparent.
    if (renderer.isValid()) {
        QPainter painter(&image);
        painter.setOpacity(colour.alphaF());
        renderer.render(&painter);
    }
    if (size)
        *size = side;
    return image;
}
