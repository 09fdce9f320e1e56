#include "Controls/AfterFirstFrame.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>

// A zero-size item in the window's content, polished with the others: in the
// layout pass the rows' places are known before the first frame is drawn.
class FirstRowsProbe : public QQuickItem
{
public:
    explicit FirstRowsProbe(AfterFirstFrame *owner) : QQuickItem(nullptr), m_owner(owner) { setParent(owner); }

protected:
    void updatePolish() override
    {
        if (m_owner)
            m_owner->fill();
    }

private:
    QPointer<AfterFirstFrame> m_owner;
};

AfterFirstFrame::AfterFirstFrame(QObject *parent) : QObject(parent), m_rows(this)
{
    m_latest.setSingleShot(true);
    m_latest.setInterval(latestMs);
    // A shown window draws, however long that takes; one that is not shown may never.
    connect(&m_latest, &QTimer::timeout, this, [this] {
        if (!m_window || !m_window->isVisible())
            pass();
    });
    m_latest.start();
    connect(this, &AfterFirstFrame::firstRowsChanged, this, &AfterFirstFrame::hand);
    hand();
    measure();
}

void AfterFirstFrame::setModel(const QVariant &value)
{
    auto *model = qobject_cast<QAbstractItemModel *>(value.value<QObject *>());
    if (m_model == model)
        return;
    m_model = model;
    m_rows.setSource(model);
    hand();
    Q_EMIT modelChanged();
    probe();
}

void AfterFirstFrame::hand()
{
    m_rows.setRows(m_passed ? -1 : m_firstRows);
}

int AfterFirstFrame::rowsIn(qreal room, qreal rowHeight)
{
    if (!(room > 0) || !(rowHeight > 0))
        return std::numeric_limits<int>::max();
    const qreal rows = std::ceil(room / rowHeight) + 1;
    return rows >= qreal(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(rows);
}

void AfterFirstFrame::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    if (m_item)
        disconnect(m_itemWindow);
    m_item = item;
    if (m_item)
        m_itemWindow = connect(m_item, &QQuickItem::windowChanged, this, &AfterFirstFrame::watch);
    watch(m_item ? m_item->window() : nullptr);
    Q_EMIT itemChanged();
}

void AfterFirstFrame::setRepeater(QObject *repeater)
{
    if (m_repeater == repeater)
        return;
    if (m_repeater)
        disconnect(m_repeater, nullptr, this, nullptr);
    m_repeater = repeater;
    // Rows that come before the first frame are counted again.
    if (m_repeater && m_repeater->metaObject()->indexOfSignal("countChanged()") >= 0)
        connect(m_repeater, SIGNAL(countChanged()), this, SLOT(probe()));
    Q_EMIT repeaterChanged();
    // Set while the view is made, before its repeater makes a row: from one
    // row, the layout pass adds what the window shows.
    if (m_repeater && !m_passed && m_firstRows != 1) {
        m_firstRows = 1;
        Q_EMIT firstRowsChanged();
    }
    probe();
}

void AfterFirstFrame::setRowHeight(qreal height)
{
    if (qFuzzyCompare(m_rowHeight, height))
        return;
    m_rowHeight = height;
    Q_EMIT rowHeightChanged();
    measure();
}

void AfterFirstFrame::watch(QQuickWindow *window)
{
    if (m_passed || m_window == window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (m_window) {
        // Queued: a threaded render loop swaps on its own thread.
        connect(m_window, &QQuickWindow::frameSwapped, this, &AfterFirstFrame::pass, Qt::QueuedConnection);
        connect(m_window, &QWindow::heightChanged, this, &AfterFirstFrame::measure);
        connect(m_window, &QWindow::screenChanged, this, &AfterFirstFrame::measure);
    }
    measure();
}

qreal AfterFirstFrame::room() const
{
    // The window shows what it holds; when it grows before it draws, its
    // height changes and more rows are made, and once it has drawn they all
    // come. Only with no window, or no height yet, the screen stands in.
    qreal room = m_window ? m_window->height() : 0;
    if (!(room > 0)) {
        QScreen *screen = m_window ? m_window->screen() : QGuiApplication::primaryScreen();
        if (screen)
            room = screen->size().height();
    }
    return room;
}

void AfterFirstFrame::measure()
{
    if (m_passed)
        return;
    if (m_repeater) {
        probe();
        return;
    }
    const int rows = rowsIn(room(), m_rowHeight);
    if (rows == m_firstRows)
        return;
    m_firstRows = rows;
    Q_EMIT firstRowsChanged();
}

void AfterFirstFrame::probe()
{
    if (m_passed || !m_repeater || !m_window || !m_window->contentItem())
        return;
    if (!m_probe)
        m_probe = new FirstRowsProbe(this);
    m_probe->setParentItem(m_window->contentItem());
    m_probe->polish();
}

void AfterFirstFrame::fill()
{
    if (m_passed || !m_repeater || !m_window)
        return;
    // Never more than rows of the least height fill; fewer where the rows
    // are taller or the list starts further down.
    const qreal bottom = room();
    const int count = m_model ? m_model->rowCount() : m_repeater->property("count").toInt();
    const int most = std::min(rowsIn(bottom, m_rowHeight), count);
    while (m_firstRows < most) {
        QQuickItem *last = nullptr;
        QMetaObject::invokeMethod(m_repeater, "itemAt", Q_RETURN_ARG(QQuickItem *, last), Q_ARG(int, m_firstRows - 1));
        if (!last)
            break;
        // Laid out from the row up, so its place in the window is the one the frame will show.
        for (QQuickItem *up = last; up; up = up->parentItem())
            up->ensurePolished();
        if (last->mapToScene(QPointF(0, last->height())).y() >= bottom)
            break;
        ++m_firstRows;
        Q_EMIT firstRowsChanged();
    }
}

void AfterFirstFrame::pass()
{
    if (m_passed)
        return;
    m_passed = true;
    m_latest.stop();
    if (m_probe)
        m_probe->deleteLater();
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    // What is made now shows in the next frame; a window that is not shown has none.
    const bool drawing = m_window && m_window->isVisible();
    if (drawing)
        connect(m_window, &QQuickWindow::frameSwapped, this, &AfterFirstFrame::settle, Qt::QueuedConnection);
    hand();
    Q_EMIT passedChanged();
    if (!drawing)
        settle();
}

void AfterFirstFrame::settle()
{
    if (m_settled)
        return;
    m_settled = true;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    Q_EMIT settledChanged();
}
