#pragma once
#include <QColor>
#include <QQuickImageProvider>
#include <QUrl>

// Draws a bundled icon in a theme colour: the icon set strokes in
// "currentColor", which is replaced before the SVG is rendered.
class IconProvider : public QQuickImageProvider
{
public:
    static constexpr char id[] = "calmicon";
    IconProvider();
    // image://calmicon/<symbol>?<#AARRGGBB>
    static QUrl url(const QString &symbol, const QColor &colour);
    QImage requestImage(const QString &request, QSize *size, const QSize &requestedSize) override;
    // The SVG of a symbol in a colour; empty for an unmapped symbol.
    static QByteArray svg(const QString &symbol, const QColor &colour);
};
