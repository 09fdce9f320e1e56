#pragma once
#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// Marks a child of a WrapRow to sit at the trailing end of its line:
// `WrapRow.trailing: true`.
class WrapTrailing : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool trailing READ trailing WRITE setTrailing NOTIFY trailingChanged)

public:
    explicit WrapTrailing(QObject *attachee);
    bool trailing() const { return m_trailing; }
    void setTrailing(bool trailing);

Q_SIGNALS:
    void trailingChanged();

private:
    bool m_trailing = false;
};

// Lays its shown children left to right at their implicit sizes and wraps
// them onto further lines when the width runs out; a child wider than the row
// sits alone on its line, unshrunk. Trailing children end flush with the right
// edge, in their order. Each child is centred in its line's height. Its
// implicit height is what its lines need at its width.
class WrapRow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(WrapTrailing)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(qreal lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY lineSpacingChanged)

public:
    explicit WrapRow(QQuickItem *parent = nullptr);
    static WrapTrailing *qmlAttachedProperties(QObject *object);

    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);
    qreal lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(qreal spacing);

    struct Placement
    {
        QList<QPointF> origins; // top-left corner of each child, in order
        QSizeF size;            // what the lines take: the widest line, the lines' heights
    };
    // Where children of the given sizes go in a row `maxWidth` wide (unbounded when not positive).
    static Placement place(const QList<QSizeF> &sizes, const QList<bool> &trailing, qreal maxWidth, qreal spacing,
                           qreal lineSpacing);

Q_SIGNALS:
    void spacingChanged();
    void lineSpacingChanged();

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void watch(QQuickItem *child);

    qreal m_spacing = 0;
    qreal m_lineSpacing = 0;
};
