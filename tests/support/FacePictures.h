#pragma once
#include "Faces/FaceItem.h"
#include "QmlHarness.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>

// Renders face items offscreen the way the scene graph asks them to paint,
// and keeps each picture under the build's screens/ folder for a look.
namespace FacePictures {

inline QImage render(FaceItem &item, qreal dpr = 1.0)
{
    item.setSize(item.size()); // lays the item out at its implicit size
    item.setWidth(item.implicitWidth());
    item.setHeight(item.implicitHeight());
    QImage image(QSize(qCeil(item.width() * dpr), qCeil(item.height() * dpr)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    painter.end();
    return image;
}

inline void keep(const QImage &image, const QString &sub, const QString &name)
{
    QmlHarness::keepPicture(image, sub + u'/' + name);
}

// Pixels whose largest channel difference exceeds `channel`; a size mismatch counts every pixel.
inline qsizetype differingPixels(const QImage &a, const QImage &b, int channel)
{
    if (a.size() != b.size())
        return qsizetype(a.width()) * a.height() + 1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    qsizetype count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d
                = std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                            std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
            if (d > channel)
                ++count;
        }
    }
    return count;
}

} // namespace FacePictures
