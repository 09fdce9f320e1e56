#pragma once
#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The one shadow of the theme: a blurred rounded rectangle drawn from an image
// made once per shape in C++, so it also shows with the software scene graph.
// The slices are scene-graph image nodes: no picture of the item's own size.
// A long side is drawn in three slices (corner, stretched middle, corner) from
// a small image, so a card's shadow is blurred once whatever its size.
// It draws the shape inset by `margin` (the blur) on every side, so a surface
// places it `margin` outside its own edges, moved by the shadow's offset.
class SoftShadow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY blurChanged)
    Q_PROPERTY(qreal margin READ margin NOTIFY blurChanged)
public:
    explicit SoftShadow(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    qreal blur() const { return m_blur; }
    void setBlur(qreal blur);
    qreal margin() const;

    // The blurred shape, in a margin of the blur on every side; cached.
    static QImage shadowImage(QSize size, qreal radius, qreal blur, const QColor &color);

Q_SIGNALS:
    void colorChanged();
    void radiusChanged();
    void blurChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &now, const QRectF &before) override;

private:
    QColor m_color = QColor(0, 0, 0, 90);
    qreal m_radius = 0;
    qreal m_blur = 0;
};
