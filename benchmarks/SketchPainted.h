#pragma once
// Painted parts for the start benchmark's sketches (`empty_window --painted`),
// drawing about what the app's own do, with QPainter into a picture of the
// item's size as any QQuickPaintedItem: a face (a ring, a body outline, two
// eyes, a mouth, a lettered badge) and a soft shadow (a blurred rounded
// rectangle, stacked translucent layers). Registered as `import Sketch`.
#include <QPainter>
#include <QPainterPath>
#include <QQuickPaintedItem>

#include <algorithm>

// What both share: antialiased, painted again when a property changes.
class SketchPainted : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit SketchPainted(QQuickItem *parent = nullptr) : QQuickPaintedItem(parent)
    {
        setAntialiasing(true);
        connect(this, &SketchPainted::looksChanged, this, [this] { update(); });
    }
Q_SIGNALS:
    void looksChanged();
};

class SketchFace : public SketchPainted
{
    Q_OBJECT
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY looksChanged)
    Q_PROPERTY(QString letter MEMBER m_letter NOTIFY looksChanged)
public:
    using SketchPainted::SketchPainted;
    void paint(QPainter *p) override
    {
        const double s = std::min(width(), height());
        if (s <= 0)
            return;
        p->setRenderHint(QPainter::Antialiasing);
        p->setRenderHint(QPainter::TextAntialiasing);
        const double rw = s * 0.08;
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(QColor(0xe6, 0xe1, 0xd6), rw));
        p->drawEllipse(QRectF(rw / 2, rw / 2, s - rw, s - rw));
        p->setPen(QPen(QColor(0x1f, 0x7a, 0x6c), rw, Qt::SolidLine, Qt::RoundCap));
        p->drawArc(QRectF(rw / 2, rw / 2, s - rw, s - rw), 90 * 16, -220 * 16);
        const double f = s * 0.72, o = (s - f) / 2;
        QPainterPath body;
        body.moveTo(o + f * 0.5, o);
        body.cubicTo(o + f * 0.95, o, o + f, o + f * 0.4, o + f, o + f * 0.6);
        body.cubicTo(o + f, o + f * 0.9, o + f * 0.8, o + f, o + f * 0.5, o + f);
        body.cubicTo(o + f * 0.2, o + f, o, o + f * 0.9, o, o + f * 0.6);
        body.cubicTo(o, o + f * 0.4, o + f * 0.05, o, o + f * 0.5, o);
        p->setPen(Qt::NoPen);
        p->fillPath(body, m_color);
        p->setPen(QPen(m_color.darker(120), s * 0.03));
        p->drawPath(body);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(0x1c, 0x1b, 0x19));
        p->drawEllipse(QPointF(o + f * 0.36, o + f * 0.5), f * 0.05, f * 0.07);
        p->drawEllipse(QPointF(o + f * 0.64, o + f * 0.5), f * 0.05, f * 0.07);
        QPainterPath mouth;
        mouth.moveTo(o + f * 0.4, o + f * 0.66);
        mouth.quadTo(o + f * 0.5, o + f * 0.76, o + f * 0.6, o + f * 0.66);
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(QColor(0x1c, 0x1b, 0x19), s * 0.04, Qt::SolidLine, Qt::RoundCap));
        p->drawPath(mouth);
        const double b = s * 0.34;
        const QRectF badge(s - b, s - b, b, b);
        p->setPen(Qt::NoPen);
        p->setBrush(Qt::white);
        p->drawEllipse(badge);
        QFont font = p->font();
        font.setPixelSize(std::max(1, int(b * 0.6)));
        font.setWeight(QFont::DemiBold);
        p->setFont(font);
        p->setPen(QColor(0x1c, 0x1b, 0x19));
        p->drawText(badge, Qt::AlignCenter, m_letter);
    }

private:
    QColor m_color = QColor(0xe0, 0x9a, 0x3a);
    QString m_letter = QStringLiteral("M");
};

class SketchShadow : public SketchPainted
{
    Q_OBJECT
    Q_PROPERTY(double radius MEMBER m_radius NOTIFY looksChanged)
    Q_PROPERTY(double blur MEMBER m_blur NOTIFY looksChanged)
public:
    using SketchPainted::SketchPainted;
    void paint(QPainter *p) override
    {
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        // The blur as twelve layers, each a little smaller and darker.
        constexpr int layers = 12;
        for (int i = 0; i < layers; ++i) {
            const double inset = m_blur * i / layers;
            p->setBrush(QColor(0, 0, 0, 4 + i));
            p->drawRoundedRect(QRectF(inset, inset + m_blur * 0.3, width() - 2 * inset, height() - 2 * inset),
                               m_radius + m_blur - inset, m_radius + m_blur - inset);
        }
    }

private:
    double m_radius = 12;
    double m_blur = 16;
};
