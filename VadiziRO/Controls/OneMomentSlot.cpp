/*
 * Gives each child a position and size worked out from its implicit size and the slot's bounds. A
 * resized slot, an added child or a child's new implicit size leads to layOut, which asks
 * OneMomentFit for the frame and emits placed when the answer differs from the stored one.
 */
#include "Controls/OneMomentSlot.h"

OneMomentSlot::OneMomentSlot(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, false);
}

void OneMomentSlot::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Children are positioned in the slot's own coordinates, so a mere move changes nothing for
    // them.
    if (newGeometry.size() != oldGeometry.size())
        layOut();
}

void OneMomentSlot::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange && value.item) {
        connect(value.item, &QQuickItem::implicitWidthChanged, this, &OneMomentSlot::layOut);
        connect(value.item, &QQuickItem::implicitHeightChanged, this, &OneMomentSlot::layOut);
        layOut();
    } else if (change == ItemChildRemovedChange && value.item) {
        disconnect(value.item, nullptr, this, nullptr);
    }
}

void OneMomentSlot::layOut()
{
    // Resizing a child or emitting placed can change an implicit size and call back in here; the
    // nested call returns instead of recursing.
    if (m_laying)
        return;
    m_laying = true;
    const QRectF bounds(0, 0, width(), height());
    for (QQuickItem *child : childItems()) {
        // The card's own size less its padding is the text's size.
        const QSizeF content(std::max(child->implicitWidth() - 2 * OneMomentFit::contentInset, 0.0),
                             std::max(child->implicitHeight() - 2 * OneMomentFit::verticalPadding, 0.0));
        const OneMomentFit::Placement placement = OneMomentFit::place(content, bounds);
        child->setPosition(placement.frame.topLeft());
        child->setSize(placement.frame.size());
        if (!(placement == m_placement)) {
            m_placement = placement;
            Q_EMIT placed();
        }
    }
    m_laying = false;
}
