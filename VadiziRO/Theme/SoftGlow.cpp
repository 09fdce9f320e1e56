/*
 * Paints a radial gradient into a fixed square image, uploads it as a texture and lets the scene
 * graph stretch it over the item. A new tint or size schedules an update, and updatePaintNode()
 * then asks glowImage() for a picture only if the node has no texture or one of another tint. A
 * resize alone therefore changes just the target rectangle.
 */
#include "Theme/SoftGlow.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QRadialGradient>
#include <QSGImageNode>
#include <QSGTexture>

#include <cmath>
#include <memory>

namespace {

// Stretched over a window-sized ellipse with linear filtering; a gradient
// this smooth shows no steps at this size.
constexpr int side = 256;

class GlowNode : public QSGNode
{
public:
    explicit GlowNode(QQuickWindow *window) : image(window->createImageNode())
    {
        image->setFiltering(QSGTexture::Linear);
        // The node's unique_ptr owns the texture; an owning image node would delete it a second
        // time.
        image->setOwnsTexture(false);
        appendChildNode(image);
    }

    QRgb look = 0;
    std::unique_ptr<QSGTexture> texture;
    QSGImageNode *image;
};

} // namespace

SoftGlow::SoftGlow(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &SoftGlow::tintChanged, this, &QQuickItem::update);
}

void SoftGlow::setTint(const QColor &tint)
{
    if (tint == m_tint)
        return;
    m_tint = tint;
    Q_EMIT tintChanged();
}

QImage SoftGlow::glowImage(const QColor &tint)
{
    static QMutex lock;
    // Each picture has the default cost of 1, so eight tints fit before the least recently used is
    // dropped.
    static QCache<QRgb, QImage> made(8);
    const QRgb key = tint.rgba();
    const QMutexLocker locked(&lock);
    // Copied while the lock is held, because an insert from another thread may delete the cached
    // object.
    if (const QImage *found = made.object(key))
        return *found;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The glow's opacity at a fraction t of the radius: twelve layers of 14 %
    // tint at the centre thinning to none at the rim, 1 - 0.86^(12 (1 - t)).
    QRadialGradient gradient(side / 2.0, side / 2.0, side / 2.0);
    constexpr int stops = 24;
    for (int i = 0; i <= stops; ++i) {
        const qreal t = qreal(i) / stops;
        QColor at = tint;
        // For an opaque tint the alpha is about 0.84 at the centre, 0.60 at half the radius and 0
        // at the rim.
        at.setAlphaF(float(tint.alphaF() * (1 - std::pow(0.86, 12 * (1 - t)))));
        gradient.setColorAt(t, at);
    }
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(QRectF(0, 0, side, side));
    painter.end();
    made.insert(key, new QImage(image));
    return image;
}

QSGNode *SoftGlow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    if (!window())
        return old;
    // Returning null takes the glow out of the scene; the next visible update builds a new node.
    if (width() <= 0 || height() <= 0 || m_tint.alpha() == 0) {
        delete old;
        return nullptr;
    }
    auto *node = old ? static_cast<GlowNode *>(old) : new GlowNode(window());
    if (!node->texture || node->look != m_tint.rgba()) {
        std::unique_ptr<QSGTexture> texture(window()->createTextureFromImage(glowImage(m_tint)));
        // The image node must get the new texture before the move below destroys the old one, or
        // it would hold a dangling pointer.
        node->image->setTexture(texture.get());
        node->texture = std::move(texture);
        node->look = m_tint.rgba();
    }
    node->image->setRect(boundingRect());
    node->image->setSourceRect(QRectF(0, 0, side, side));
    return node;
}

void SoftGlow::geometryChange(const QRectF &now, const QRectF &before)
{
    QQuickItem::geometryChange(now, before);
    if (now.size() != before.size())
        update();
}
