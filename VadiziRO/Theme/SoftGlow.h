#pragma once
#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A soft glow filling the item's ellipse: the tint at its centre fading to
// nothing at its rim. One scene-graph image node, stretched from a small
// picture made once per tint, so it draws with the software scene graph too
// (which has no radial gradient) and costs one item.
class SoftGlow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)
public:
    explicit SoftGlow(QQuickItem *parent = nullptr);

    QColor tint() const { return m_tint; }
    void setTint(const QColor &tint);

    // The glow as a square picture; cached per tint.
    static QImage glowImage(const QColor &tint);

Q_SIGNALS:
    void tintChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &now, const QRectF &before) override;

private:
    QColor m_tint = Qt::transparent;
};
