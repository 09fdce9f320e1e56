/*
 * Sorts the children of a view's content item by position, so that sibling order matches what is
 * seen. setView connects the signals that hint at a change, schedule folds a burst of them into
 * one queued pass, and restack does the sorting.
 */
#include "Controls/ReadingOrder.h"

#include <QQuickItem>

#include <algorithm>

void ReadingOrder::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    if (m_content)
        disconnect(m_content, nullptr, this, nullptr);
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    m_content = view ? view->property("contentItem").value<QQuickItem *>() : nullptr;
    if (m_content)
        connect(m_content, &QQuickItem::childrenChanged, this, &ReadingOrder::schedule);
    // Rows move as the list lays them out (a header that grows, rows placed
    // above on scrolling up): the order is checked again then.
    if (m_view && m_view->metaObject()->indexOfSignal("contentHeightChanged()") >= 0)
        connect(m_view, SIGNAL(contentHeightChanged()), this, SLOT(schedule()));
    schedule();
    Q_EMIT viewChanged();
}

void ReadingOrder::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &ReadingOrder::restack, Qt::QueuedConnection);
}

void ReadingOrder::restack()
{
    // Cleared before the work, so a signal arriving meanwhile can queue another pass; the sorted
    // check ends that one early.
    m_scheduled = false;
    if (!m_content)
        return;
    QList<QQuickItem *> items = m_content->childItems();
    const auto above = [](const QQuickItem *a, const QQuickItem *b) {
        // Equal heights are settled by x: items at (0, 40) and (90, 40) keep that order.
        return a->y() < b->y() || (a->y() == b->y() && a->x() < b->x());
    };
    if (std::is_sorted(items.cbegin(), items.cend(), above))
        return;
    std::stable_sort(items.begin(), items.end(), above);
    for (qsizetype i = 1; i < items.size(); ++i)
        items.at(i)->stackAfter(items.at(i - 1));
}
