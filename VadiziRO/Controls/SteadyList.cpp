#include "Controls/SteadyList.h"

#include "app/common/ListSteadiness.h"
#include "app/common/ShownWindow.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

SteadyList::SteadyList(QObject *attachee) : QObject(attachee)
{ }

SteadyList::~SteadyList()
{
    if (m_list)
        m_list->removeRow(this);
    if (m_shown && m_steadiness)
        m_steadiness->listHidden(m_name, m_view);
}

SteadyList *SteadyList::qmlAttachedProperties(QObject *object)
{
    return new SteadyList(object);
}

QQuickItem *SteadyList::item() const
{
    return qobject_cast<QQuickItem *>(parent());
}

// ---- as a list

void SteadyList::setName(const QString &name)
{
    if (m_name == name)
        return;
    if (m_shown && m_steadiness)
        m_steadiness->listHidden(m_name, m_view);
    m_shown = false;
    m_reported.reset();
    m_name = name;
    Q_EMIT nameChanged();
    setUpList();
    updateShown();
    schedule();
}

void SteadyList::setContext(int context)
{
    if (m_context == context)
        return;
    m_context = context;
    Q_EMIT contextChanged();
    // The layout changes that follow are the screen's own doing.
    if (m_shown && m_steadiness)
        m_steadiness->noteListContext(m_name, m_view, m_context);
}

void SteadyList::setUpList()
{
    QQuickItem *list = item();
    if (m_listSetUp || !list || m_name.isEmpty())
        return;
    m_listSetUp = true;
    m_steadiness = ShownWindow::steadiness();
    connect(list, &QQuickItem::visibleChanged, this, &SteadyList::updateShown);
    connect(list, &QQuickItem::windowChanged, this, [this](QQuickWindow *window) {
        setWindow(window);
        updateShown();
    });
    connect(list, &QQuickItem::widthChanged, this, &SteadyList::schedule);
    connect(list, &QQuickItem::heightChanged, this, &SteadyList::schedule);
    setWindow(list->window());
}

void SteadyList::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    // Rows move with their ancestors too (a scrolled view), so every frame measures.
    if (m_window)
        connect(m_window, &QQuickWindow::afterAnimating, this, &SteadyList::check);
}

void SteadyList::updateShown()
{
    QQuickItem *list = item();
    const bool shown = list && !m_name.isEmpty() && list->window() && list->isVisible();
    if (shown == m_shown || !m_steadiness)
        return;
    m_shown = shown;
    if (shown) {
        m_steadiness->listAppeared(m_name, m_view);
        schedule();
    } else {
        m_steadiness->listHidden(m_name, m_view);
    }
}

void SteadyList::schedule()
{
    if (m_name.isEmpty())
        return;
    if (m_window && m_window->isExposed()) {
        m_window->update();
        return;
    }
    // No frames come while the window is not exposed: measure on the next turn.
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_queued = false;
            check();
        },
        Qt::QueuedConnection);
}

QHash<QString, QRectF> SteadyList::measure() const
{
    QHash<QString, QRectF> rows;
    QQuickItem *list = item();
    if (!list)
        return rows;
    const QRectF bounds(0, 0, list->width(), list->height());
    for (const QPointer<SteadyList> &row : m_rows) {
        QQuickItem *rowItem = row ? row->item() : nullptr;
        if (!rowItem || row->m_rowId.isEmpty() || row->m_rowId == contentId)
            continue;
        // A row hidden by itself is gone; one hidden with its list is only out of view.
        if (list->isVisible() && !rowItem->isVisible())
            continue;
        const QRectF frame = rowItem->mapRectToItem(list, QRectF(0, 0, rowItem->width(), rowItem->height()));
        // Rows made ahead of time outside the view (a list's cache) are not on screen yet.
        if (frame.intersects(bounds))
            rows.insert(row->m_rowId, frame);
    }
    rows.insert(contentId, bounds);
    return rows;
}

QRectF SteadyList::viewport() const
{
    QQuickItem *list = item();
    if (!list)
        return {};
    // Unbounded until a clipping ancestor or the window cuts it.
    constexpr qreal far = 1e7;
    QRectF area(-far, -far, 2 * far, 2 * far);
    for (QQuickItem *up = list->parentItem(); up; up = up->parentItem()) {
        if (up->clip())
            area = area.intersected(list->mapRectFromItem(up, QRectF(0, 0, up->width(), up->height())));
    }
    // A window not sized yet cuts nothing.
    if (QQuickWindow *window = list->window(); window && window->width() > 0 && window->height() > 0)
        area = area.intersected(list->mapRectFromScene(QRectF(0, 0, window->width(), window->height())));
    return area;
}

QRectF SteadyList::shownArea() const
{
    QQuickItem *list = item();
    return list ? QRectF(0, 0, list->width(), list->height()).intersected(viewport()) : QRectF();
}

QHash<QString, QRectF> SteadyList::shown() const
{
    QHash<QString, QRectF> rows = measure();
    const QRectF area = shownArea();
    for (auto it = rows.begin(); it != rows.end();) {
        if (it.key() != contentId && !it.value().intersects(area))
            it = rows.erase(it);
        else
            ++it;
    }
    rows.insert(contentId, area);
    return rows;
}

bool SteadyList::movedInSight(const QHash<QString, QRectF> &rows, const QRectF &area) const
{
    const QHash<QString, QRectF> &before = *m_reported;
    const auto inSight = [&](const QString &id) {
        return id != contentId && (before.value(id).intersects(area) || rows.value(id).intersects(area));
    };
    // The list's own edges count where they show: a list that grows or
    // shrinks in sight moves what follows it.
    QHash<QString, QRectF> seenBefore{{contentId, before.value(contentId).intersected(area)}};
    QHash<QString, QRectF> seenNow{{contentId, rows.value(contentId).intersected(area)}};
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (inSight(it.key()))
            seenBefore.insert(it.key(), it.value());
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        if (inSight(it.key()))
            seenNow.insert(it.key(), it.value());
    return TapGuard::rowsMoved(seenBefore, seenNow);
}

void SteadyList::check()
{
    // A hidden list reports too: the guard keeps its rows and never counts them as moved.
    if (m_name.isEmpty() || !m_steadiness)
        return;
    const QHash<QString, QRectF> rows = measure();
    if (m_reported) {
        // Only what the window shows counts. Rows made, grown or gone out of
        // sight, and the person's own scrolling (rows keep their place in the
        // list), move nothing anyone sees: they join the last report quietly.
        // Changes in sight within the guard's tolerance wait and add up: a
        // row animated a fraction of a point per frame still counts once it
        // has moved enough.
        const QRectF area = viewport();
        if (!movedInSight(rows, area)) {
            QHash<QString, QRectF> kept = *m_reported;
            for (auto it = kept.begin(); it != kept.end();) {
                if (!rows.contains(it.key()))
                    it = kept.erase(it);
                else
                    ++it;
            }
            for (auto it = rows.cbegin(); it != rows.cend(); ++it)
                if (!kept.contains(it.key()) || it.key() == contentId || !it.value().intersects(area))
                    kept.insert(it.key(), it.value());
            m_reported = kept;
            return;
        }
    }
    m_reported = rows;
    m_steadiness->noteListLayout(m_name, m_view, rows, m_context);
}

void SteadyList::addRow(SteadyList *row)
{
    if (!m_rows.contains(row))
        m_rows.append(row);
    schedule();
}

void SteadyList::removeRow(SteadyList *row)
{
    m_rows.removeAll(row);
    m_rows.removeAll(nullptr);
    schedule();
}

// ---- as a row

void SteadyList::setRowId(const QString &id)
{
    if (m_rowId == id)
        return;
    m_rowId = id;
    Q_EMIT rowIdChanged();
    QQuickItem *row = item();
    if (!m_rowSetUp && row) {
        m_rowSetUp = true;
        connect(row, &QQuickItem::parentChanged, this, &SteadyList::findList);
        connect(row, &QQuickItem::xChanged, this, &SteadyList::rowMoved);
        connect(row, &QQuickItem::yChanged, this, &SteadyList::rowMoved);
        connect(row, &QQuickItem::widthChanged, this, &SteadyList::rowMoved);
        connect(row, &QQuickItem::heightChanged, this, &SteadyList::rowMoved);
        connect(row, &QQuickItem::visibleChanged, this, &SteadyList::rowMoved);
        // A delegate gets its parent after its properties: look again once it has one.
        QMetaObject::invokeMethod(this, &SteadyList::findList, Qt::QueuedConnection);
    }
    findList();
    rowMoved();
}

void SteadyList::findList()
{
    SteadyList *found = nullptr;
    QQuickItem *row = item();
    for (QQuickItem *up = row ? row->parentItem() : nullptr; up && !found; up = up->parentItem()) {
        auto *attached = qobject_cast<SteadyList *>(qmlAttachedPropertiesObject<SteadyList>(up, false));
        if (attached && !attached->m_name.isEmpty())
            found = attached;
    }
    if (found == m_list)
        return;
    if (m_list)
        m_list->removeRow(this);
    m_list = found;
    if (m_list)
        m_list->addRow(this);
}

void SteadyList::rowMoved()
{
    if (m_list)
        m_list->schedule();
}
