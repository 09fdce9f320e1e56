#include "Controls/AfterFirstFrame.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>

AfterFirstFrame::AfterFirstFrame(QObject *parent) : QObject(parent)
{
    m_latest.setSingleShot(true);
    m_latest.setInterval(latestMs);
    // A shown window draws, however long that takes; one that is not shown may never.
    connect(&m_latest, &QTimer::timeout, this, [this] {
        if (!m_window || !m_window->isVisible())
            pass();
    });
    m_latest.start();
    measure();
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

void AfterFirstFrame::measure()
{
    if (m_passed)
        return;
    // The window shows what it holds; when it grows before it draws, its
    // height changes and more rows are made, and once it has drawn they all
    // come. Only with no window, or no height yet, the screen stands in.
    qreal room = m_window ? m_window->height() : 0;
    if (!(room > 0)) {
        QScreen *screen = m_window ? m_window->screen() : QGuiApplication::primaryScreen();
        if (screen)
            room = screen->size().height();
    }
    const int rows = rowsIn(room, m_rowHeight);
    if (rows == m_firstRows)
        return;
    m_firstRows = rows;
    Q_EMIT firstRowsChanged();
}

void AfterFirstFrame::pass()
{
    if (m_passed)
        return;
    m_passed = true;
    m_latest.stop();
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    // What is made now shows in the next frame; a window that is not shown has none.
    const bool drawing = m_window && m_window->isVisible();
    if (drawing)
        connect(m_window, &QQuickWindow::frameSwapped, this, &AfterFirstFrame::settle, Qt::QueuedConnection);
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
