#pragma once
#include "Controls/OneMomentFit.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Lays the "One moment" card over the control it fills: the slot takes the
// control's bounds and places each child by OneMomentFit, over the control or
// just above it. A card above the control draws outside the slot, unclipped.
class OneMomentSlot : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // How much the card's text must shrink, and whether it covers the control.
    Q_PROPERTY(double fitScale READ fitScale NOTIFY placed)
    Q_PROPERTY(bool inPlace READ inPlace NOTIFY placed)

public:
    explicit OneMomentSlot(QQuickItem *parent = nullptr);

    double fitScale() const { return m_placement.scale; }
    bool inPlace() const { return m_placement.inPlace; }
    const OneMomentFit::Placement &placement() const { return m_placement; }

Q_SIGNALS:
    void placed();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void layOut();

    OneMomentFit::Placement m_placement;
    bool m_laying = false;
};
