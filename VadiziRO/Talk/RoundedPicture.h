#pragma once
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// A small picture of a file (a data address or a local file) clipped to a
// rounded rectangle: thumbnails of attached and sent photos. Its implicit size
// is the picture's; `ready` is false while there is nothing to draw (no
// source, or data that is not a picture).
class RoundedPicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY looksChanged)
    // Fill the frame and crop what overflows; otherwise fit inside it.
    Q_PROPERTY(bool crop READ crop WRITE setCrop NOTIFY looksChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY sourceChanged)

public:
    explicit RoundedPicture(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool crop() const { return m_crop; }
    void setCrop(bool crop);
    bool ready() const { return !m_image.isNull(); }

    void paint(QPainter *painter) override;

    // The picture behind a data address or a local file; null when there is none.
    static QImage decode(const QUrl &source);

Q_SIGNALS:
    void sourceChanged();
    void looksChanged();

private:
    QUrl m_source;
    QImage m_image;
    qreal m_radius = 8;
    bool m_crop = true;
};
