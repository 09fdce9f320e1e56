#include "Theme/SoftShadow.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <array>
#include <cmath>
#include <memory>

namespace {

// One box blur of `count` values `step` apart, in place, through `scratch`
// (room for `count`). Plain pointers: this runs per pixel, also in the
// unoptimised test build.
void blurLine(uchar *first, int count, qsizetype step, int reach, int *scratch)
{
    for (int i = 0; i < count; ++i)
        scratch[i] = first[i * step];
    int sum = 0;
    for (int i = 0; i <= reach && i < count; ++i)
        sum += scratch[i];
    const int span = 2 * reach + 1;
    for (int i = 0; i < count; ++i) {
        first[i * step] = uchar(sum / span);
        const int out = i - reach;
        const int in = i + reach + 1;
        sum += (in < count ? scratch[in] : 0) - (out >= 0 ? scratch[out] : 0);
    }
}

// Three box blurs approximate a Gaussian; alpha channel only. Walks the bits
// directly: a scanLine() call per pixel made this most of a view test's time.
void boxBlur(QImage &image, int reach)
{
    if (reach < 1)
        return;
    const int w = image.width();
    const int h = image.height();
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    std::vector<int> scratch(size_t(std::max(w, h)));
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < h; ++y)
            blurLine(bits + y * stride, w, 1, reach, scratch.data());
        for (int x = 0; x < w; ++x)
            blurLine(bits + x, h, stride, reach, scratch.data());
    }
}

QString key(QSize size, qreal radius, qreal blur, const QColor &color)
{
    return QStringLiteral("%1x%2/%3/%4/%5")
        .arg(size.width())
        .arg(size.height())
        .arg(radius)
        .arg(blur)
        .arg(color.name(QColor::HexArgb));
}

// How one side is cut. A side long enough is drawn from a short image: its
// first and last `corner` pixels as they are and the middle stretched from
// two pixels well past the corner, where the blurred shape no longer changes
// along the side (smooth scaling reads one pixel either side of them). A
// short side is drawn whole.
struct Side
{
    int length = 0; // the drawn length, in pixels
    int source = 0; // the image's length
    int corner = 0; // 0: drawn whole

    static Side cut(int length, int margin, qreal radius)
    {
        // The corner's curve and the blur on both sides of the edge.
        const int corner = 2 * margin + int(std::ceil(radius)) + 1;
        const int source = 2 * corner + 6;
        if (length < source)
            return {length, length, 0};
        return {length, source, corner};
    }

    // {target start, target length, source start, source length} per slice.
    int slices(std::array<std::array<int, 4>, 3> &out) const
    {
        if (corner == 0) {
            out[0] = {0, length, 0, source};
            return 1;
        }
        out[0] = {0, corner, 0, corner};
        out[1] = {corner, length - 2 * corner, corner + 2, 2};
        out[2] = {length - corner, corner, source - corner, corner};
        return 3;
    }
};

// Nine slices made with the node and never added or removed later: the
// software renderer gives a node added under a plain node neither its
// ancestors' place nor their opacity, so a slice added to a hidden shadow
// would show at the window's corner. Unused slices get an empty rect; only
// the texture and the rects change.
class ShadowNode : public QSGNode
{
public:
    explicit ShadowNode(QQuickWindow *window)
    {
        for (auto &slice : slices) {
            slice = window->createImageNode();
            slice->setFiltering(QSGTexture::Linear);
            slice->setOwnsTexture(false);
            appendChildNode(slice);
        }
    }

    QString look;
    std::unique_ptr<QSGTexture> texture;
    std::array<QSGImageNode *, 9> slices {};
};

} // namespace

SoftShadow::SoftShadow(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    for (auto changed : {&SoftShadow::colorChanged, &SoftShadow::radiusChanged, &SoftShadow::blurChanged})
        QObject::connect(this, changed, this, [this] { update(); });
}

QImage SoftShadow::shadowImage(QSize size, qreal radius, qreal blur, const QColor &color)
{
    // Each window may render on its own thread.
    static QMutex lock;
    static QCache<QString, QImage> cache(64);
    const QString id = key(size, radius, blur, color);
    {
        QMutexLocker locked(&lock);
        if (QImage *hit = cache.object(id))
            return *hit;
    }
    const int margin = int(std::ceil(std::max<qreal>(blur, 0)));
    QImage mask(size + QSize(2 * margin, 2 * margin), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 255));
        painter.drawRoundedRect(QRectF(margin, margin, size.width(), size.height()), radius, radius);
    }
    // A blur radius r spreads about r/2 on each side, like a shadow's blur.
    boxBlur(mask, int(std::round(blur / 3.0)));
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(color);
    {
        QPainter painter(&tinted);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, mask);
    }
    QMutexLocker locked(&lock);
    cache.insert(id, new QImage(tinted));
    return tinted;
}

qreal SoftShadow::margin() const
{
    return std::ceil(std::max<qreal>(m_blur, 0));
}

void SoftShadow::geometryChange(const QRectF &now, const QRectF &before)
{
    QQuickItem::geometryChange(now, before);
    if (now.size() != before.size())
        update();
}

QSGNode *SoftShadow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    if (!window())
        return old;
    // Made at the screen's pixel density, so a sharp screen gets a sharp shade.
    const qreal dpr = window()->effectiveDevicePixelRatio();
    const int pixels = int(std::ceil(std::max<qreal>(m_blur, 0) * dpr));
    const Side across = Side::cut(int(std::round(width() * dpr)), pixels, m_radius * dpr);
    const Side down = Side::cut(int(std::round(height() * dpr)), pixels, m_radius * dpr);
    const QSize inner(across.source - 2 * pixels, down.source - 2 * pixels);
    std::array<std::array<int, 4>, 3> xs {};
    std::array<std::array<int, 4>, 3> ys {};
    const bool shows = inner.width() > 0 && inner.height() > 0 && m_color.alpha() > 0;
    // The node comes with its first picture, so no slice is ever without a texture.
    if (!old && !shows)
        return nullptr;
    auto *node = old ? static_cast<ShadowNode *>(old) : new ShadowNode(window());
    int columns = 0;
    int rows = 0;
    if (shows) {
        const QString look = key(inner, m_radius * dpr, m_blur * dpr, m_color);
        if (node->look != look) {
            std::unique_ptr<QSGTexture> texture(
                window()->createTextureFromImage(shadowImage(inner, m_radius * dpr, m_blur * dpr, m_color)));
            for (QSGImageNode *slice : node->slices)
                slice->setTexture(texture.get());
            node->texture = std::move(texture);
            node->look = look;
        }
        columns = across.slices(xs);
        rows = down.slices(ys);
    }
    size_t next = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto &x = xs[size_t(column)];
            const auto &y = ys[size_t(row)];
            QSGImageNode *slice = node->slices[next++];
            slice->setRect(QRectF(x[0] / dpr, y[0] / dpr, x[1] / dpr, y[1] / dpr));
            slice->setSourceRect(QRectF(x[2], y[2], x[3], y[3]));
        }
    }
    // Slices not drawn this time (a short side, or nothing to draw) stay, empty.
    for (; next < node->slices.size(); ++next) {
        if (!node->slices[next]->rect().isEmpty())
            node->slices[next]->setRect(QRectF());
    }
    return node;
}

#define SOFT_SHADOW_SETTER(Type, member, setter, signal)                                                               \
    void SoftShadow::setter(Type value)                                                                                \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        Q_EMIT signal();                                                                                               \
    }
SOFT_SHADOW_SETTER(const QColor &, m_color, setColor, colorChanged)
SOFT_SHADOW_SETTER(qreal, m_radius, setRadius, radiusChanged)
SOFT_SHADOW_SETTER(qreal, m_blur, setBlur, blurChanged)
#undef SOFT_SHADOW_SETTER
