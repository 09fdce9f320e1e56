/*
 * Keeps one height per shelf and republishes the largest whenever a hold or release changes it.
 */
#include "Controls/ToastFloor.h"

#include <QtGlobal>

#include <algorithm>

void ToastFloor::hold(QObject *shelf, double height)
{
    if (!shelf)
        return;
    if (height <= 0) {
        release(shelf);
        return;
    }
    // Connects on the first hold only, so repeated holds add no duplicates and a destroyed shelf
    // drops its height.
    if (!m_held.contains(shelf))
        connect(shelf, &QObject::destroyed, this, [this, shelf] { release(shelf); });
    m_held.insert(shelf, height);
    update();
}

void ToastFloor::release(QObject *shelf)
{
    if (m_held.remove(shelf) == 0)
        return;
    disconnect(shelf, &QObject::destroyed, this, nullptr);
    update();
}

void ToastFloor::update()
{
    double lift = 0;
    for (const double height : std::as_const(m_held))
        lift = std::max(lift, height);
    // Adding 1 keeps the relative comparison meaningful near zero.
    if (qFuzzyCompare(lift + 1, m_lift + 1))
        return;
    m_lift = lift;
    Q_EMIT liftChanged();
}
