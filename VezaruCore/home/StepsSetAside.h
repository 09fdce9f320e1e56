#pragma once
#include "goals/Plan.h"
#include "home/HomeItem.h"

#include <QHash>
#include <QList>

#include <optional>

// The chief card's step items that the person took off it here (ticked done
// or moved away). The service drops such an item from the home payload, so
// without a copy an undo would leave the step off the card until the service
// lists it again; with one, the step is back on the card at once, in its place.
class StepsSetAside
{
public:
    // Remembers each step or waiting item of `items` that the plans no longer
    // stand behind, and forgets those the home payload lists live again or
    // whose step is gone from the plans.
    void note(const QList<HomeItem> &items, const std::optional<QList<Plan>> &plans);
    // `items` with each remembered item that the plans stand behind again (open,
    // on the day it showed) and the payload no longer lists, at its old place.
    QList<HomeItem> restore(QList<HomeItem> items, const std::optional<QList<Plan>> &plans) const;
    void clear() { m_items.clear(); }
    bool isEmpty() const { return m_items.isEmpty(); }

private:
    struct Held
    {
        HomeItem item;
        qsizetype at = 0;
    };
    QHash<QString, Held> m_items; // by item id
};
