/*
 * Changes to children, spacing or width only request a polish, so several changes before a frame
 * share one layout pass. That pass, updatePolish, measures the visible children, has the static
 * place work out their positions, and then applies them and the implicit size. place touches no
 * item, so it can be run again for another width.
 */
#include "Controls/WrapRow.h"

#include <algorithm>
#include <limits>

WrapTrailing::WrapTrailing(QObject *attachee) : QObject(attachee) { }

void WrapTrailing::setTrailing(bool trailing)
{
    if (m_trailing == trailing)
        return;
    m_trailing = trailing;
    Q_EMIT trailingChanged();
    // The attachee is this object's parent. Under a parent that is not a WrapRow the flag is
    // stored but moves nothing.
    if (auto *item = qobject_cast<QQuickItem *>(parent()))
        if (auto *row = qobject_cast<WrapRow *>(item->parentItem()))
            row->polish();
}

WrapRow::WrapRow(QQuickItem *parent) : QQuickItem(parent) { }

WrapTrailing *WrapRow::qmlAttachedProperties(QObject *object)
{
    return new WrapTrailing(object);
}

void WrapRow::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(m_spacing, spacing))
        return;
    m_spacing = spacing;
    Q_EMIT spacingChanged();
    polish();
}

void WrapRow::setLineSpacing(qreal spacing)
{
    if (qFuzzyCompare(m_lineSpacing, spacing))
        return;
    m_lineSpacing = spacing;
    Q_EMIT lineSpacingChanged();
    polish();
}

WrapRow::Placement WrapRow::place(const QList<QSizeF> &sizes, const QList<bool> &trailing, qreal maxWidth,
                                  qreal spacing, qreal lineSpacing)
{
    if (maxWidth <= 0)
        maxWidth = std::numeric_limits<qreal>::max();
    struct Line
    {
        QList<int> members;
        qreal width = 0;
        qreal height = 0;
    };
    // Starting with one empty line keeps lines.last() valid; with no children the size comes out
    // as zero.
    QList<Line> lines(1);
    for (int i = 0; i < sizes.size(); ++i) {
        const QSizeF size = sizes[i];
        // An empty line takes its first child whatever its width, so an oversized child cannot
        // loop or leave a blank line. With widths 40, 40, 40, spacing 10 and maxWidth 100, two
        // children fill 90, and the third would need 140, so it wraps.
        if (!lines.last().members.isEmpty() && maxWidth < spacing + size.width() + lines.last().width)
            lines.append(Line{});
        Line &line = lines.last();
        line.width += size.width() + (line.members.isEmpty() ? 0 : spacing);
        line.height = std::max(line.height, size.height());
        line.members.append(i);
    }

    Placement placement;
    placement.origins.resize(sizes.size());
    // Without a bound there is no right edge to align to, so trailing children end at their line's
    // own width instead.
    const qreal right = maxWidth == std::numeric_limits<qreal>::max() ? 0 : maxWidth;
    qreal widest = 0;
    qreal y = 0;
    for (const Line &line : std::as_const(lines)) {
        widest = std::max(widest, line.width);
        // Leading children from the left, trailing ones back from the right edge.
        qreal x = 0;
        qreal edge = std::max(right, line.width);
        for (int i : line.members)
            if (!trailing.value(i)) {
                placement.origins[i] = {x, y + (line.height - sizes[i].height()) / 2};
                x += sizes[i].width() + spacing;
            }
        // Walks backwards so the last trailing child touches the edge and their order is kept.
        // Widths 20 and 30 with spacing 10 in a row of 100 land at x 40 and 70.
        for (auto it = line.members.crbegin(); it != line.members.crend(); ++it)
            if (trailing.value(*it)) {
                edge -= sizes[*it].width();
                placement.origins[*it] = {edge, y + (line.height - sizes[*it].height()) / 2};
                edge -= spacing;
            }
        y += line.height + lineSpacing;
    }
    // The loop adds a gap after the last line too, so one is taken off: two lines of 20 with a gap
    // of 5 give 50 - 5 = 45.
    placement.size = {widest, y - lineSpacing};
    return placement;
}

void WrapRow::updatePolish()
{
    QList<QQuickItem *> shown;
    QList<QSizeF> sizes;
    QList<bool> trailing;
    for (QQuickItem *child : childItems()) {
        if (!child->isVisible())
            continue;
        shown.append(child);
        // A child without an implicit size keeps the size it has.
        sizes.append({child->implicitWidth() > 0 ? child->implicitWidth() : child->width(),
                      child->implicitHeight() > 0 ? child->implicitHeight() : child->height()});
        // Passing false avoids creating a marker for a child that never used one; such a child
        // counts as leading.
        const auto *mark = qobject_cast<WrapTrailing *>(qmlAttachedPropertiesObject<WrapRow>(child, false));
        trailing.append(mark && mark->trailing());
    }
    const Placement placement = place(sizes, trailing, width(), m_spacing, m_lineSpacing);
    for (int i = 0; i < shown.size(); ++i) {
        shown[i]->setPosition(placement.origins[i]);
        shown[i]->setSize(sizes[i]);
    }
    // All on one line when nothing bounds the width.
    setImplicitWidth(place(sizes, trailing, 0, m_spacing, m_lineSpacing).size.width());
    setImplicitHeight(placement.size.height());
}

void WrapRow::watch(QQuickItem *child)
{
    // The unique connection stops a child that is watched twice from asking for two polishes per
    // change.
    for (auto signal : {&QQuickItem::implicitWidthChanged, &QQuickItem::implicitHeightChanged,
                        &QQuickItem::visibleChanged})
        connect(child, signal, this, &QQuickItem::polish, Qt::UniqueConnection);
}

void WrapRow::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange) {
        watch(data.item);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Drops the connections made in watch, so a child moved elsewhere no longer triggers
        // layouts here.
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void WrapRow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height alone does not affect wrapping, so only a new width asks for a layout.
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width()))
        polish();
}
