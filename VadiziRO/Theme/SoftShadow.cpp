#include "Theme/SoftShadow.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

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

} // namespace

SoftShadow::SoftShadow(QQuickItem *parent) : QQuickPaintedItem(parent)
{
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

void SoftShadow::paint(QPainter *painter)
{
    const int inset = int(margin());
    const Side across = Side::cut(int(std::round(width())), inset, m_radius);
    const Side down = Side::cut(int(std::round(height())), inset, m_radius);
    const QSize inner(across.source - 2 * inset, down.source - 2 * inset);
    if (across.length - 2 * inset <= 0 || down.length - 2 * inset <= 0 || m_color.alpha() == 0)
        return;
    const QImage image = shadowImage(inner, m_radius, m_blur, m_color);
    std::array<std::array<int, 4>, 3> xs {};
    std::array<std::array<int, 4>, 3> ys {};
    const int columns = across.slices(xs);
    const int rows = down.slices(ys);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto &x = xs[size_t(column)];
            const auto &y = ys[size_t(row)];
            painter->drawImage(QRectF(x[0], y[0], x[1], y[1]), image, QRectF(x[2], y[2], x[3], y[3]));
        }
    }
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
