#include "Controls/OpenerPlace.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

bool usable(const QQuickItem *item)
{
    return item && item->window() && item->isVisible() && item->isEnabled();
}

bool inside(const QQuickItem *item, const QQuickItem *scope)
{
    return item && (item == scope || scope->isAncestorOf(item));
}

// The tab stop inside `scope` at or after `at` in reading order, else the last one before it.
QQuickItem *stopNear(QQuickItem *scope, QPointF at)
{
    QQuickItem *before = nullptr;
    QQuickItem *item = scope;
    // A tab chain comes round to where it started; the bound only guards a broken one.
    for (int steps = 0; steps < 2000; ++steps) {
        item = item->nextItemInFocusChain(true);
        if (!item || item == scope || !inside(item, scope))
            break;
        if (!usable(item) || !item->activeFocusOnTab())
            continue;
        const QPointF place = item->mapToScene(QPointF(0, 0));
        if (place.y() > at.y() - 1 || (qAbs(place.y() - at.y()) <= 1 && place.x() >= at.x() - 1))
            return item;
        before = item;
    }
    return before;
}

} // namespace

void OpenerPlace::keep(QQuickItem *opener)
{
    clear();
    m_opener = opener;
    if (!opener)
        return;
    m_at = opener->mapToScene(QPointF(0, 0));
    const QQuickItem *root = opener->window() ? opener->window()->contentItem() : nullptr;
    for (QQuickItem *item = opener->parentItem(); item && item != root; item = item->parentItem())
        m_around.append(item);
}

bool OpenerPlace::giveBack(int reason)
{
    const auto why = Qt::FocusReason(reason);
    QPointer<QQuickItem> opener = m_opener;
    const QList<QPointer<QQuickItem>> around = m_around;
    clear();
    if (usable(opener)) {
        opener->forceActiveFocus(why);
        return true;
    }
    // The opener itself is gone or hidden: a person hears where they are now.
    for (const QPointer<QQuickItem> &part : around) {
        if (!usable(part))
            continue;
        if (QQuickItem *stop = stopNear(part, m_at)) {
            stop->forceActiveFocus(why);
            return true;
        }
        if (part->activeFocusOnTab()) {
            part->forceActiveFocus(why);
            return true;
        }
    }
    return false;
}

void OpenerPlace::clear()
{
    m_opener = nullptr;
    m_around.clear();
}
