#include "FrameMark.h"

#include "base/StartTrace.h"

#include <QHash>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

QQuickItem *shownItem(QQuickItem *item, const QString &name)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = shownItem(child, name))
            return found;
    }
    return nullptr;
}

// Every item under `item`, shown or not: what the window made so far.
int itemCount(const QQuickItem *item)
{
    int count = 1;
    const auto children = item->childItems();
    for (const QQuickItem *child : children)
        count += itemCount(child);
    return count;
}

// With VEZARU_FRAME_MARK_TREE=N: each subtree of N items or more, indented
// by depth, with "hidden" where it is not shown: what to make later.
void printTree(const QQuickItem *item, int least, int depth)
{
    const int count = itemCount(item);
    if (count < least)
        return;
    const QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                       : item->objectName();
    std::fprintf(stderr, "frame-mark-tree %*s%s %d%s\n", 2 * depth, "", qPrintable(name), count,
                 item->isVisible() ? "" : " hidden");
    const auto children = item->childItems();
    for (const QQuickItem *child : children)
        printTree(child, least, depth + 1);
}

// The QML file an item was declared in: its context's file, or its parent's
// for an item a control makes in C++.
QString fileOf(const QQuickItem *item)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (const QQmlContext *context = qmlContext(at); context && !context->baseUrl().isEmpty())
            return context->baseUrl().fileName();
    }
    return QStringLiteral("(none)");
}

void countByFile(const QQuickItem *item, QHash<QString, int> &counts)
{
    ++counts[fileOf(item)];
    const auto children = item->childItems();
    for (const QQuickItem *child : children)
        countByFile(child, counts);
}

// With VEZARU_FRAME_MARK_FILES=1: the items by the file that declared them,
// most first: where the first frame's items come from.
void printByFile(const QQuickItem *root)
{
    QHash<QString, int> counts;
    countByFile(root, counts);
    QList<std::pair<QString, int>> sorted(counts.keyValueBegin(), counts.keyValueEnd());
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    for (const auto &[file, count] : std::as_const(sorted))
        std::fprintf(stderr, "frame-mark-file %s %d\n", qPrintable(file), count);
}

} // namespace

std::unique_ptr<FrameMark> FrameMark::fromEnvironment(QQmlApplicationEngine *engine)
{
    const QStringList names = qEnvironmentVariable("VEZARU_FRAME_MARK").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return nullptr;
    const auto roots = engine->rootObjects();
    for (QObject *root : roots) {
        auto *window = qobject_cast<QQuickWindow *>(root);
        if (window && window->objectName() == QLatin1String("mainWindow"))
            return std::make_unique<FrameMark>(window, names);
    }
    return nullptr;
}

FrameMark::FrameMark(QQuickWindow *window, const QStringList &names) : m_window(window), m_waiting(names)
{
    connect(window, &QQuickWindow::afterAnimating, this, &FrameMark::checkItems);
    connect(window, &QQuickWindow::frameSwapped, this, &FrameMark::swapped, Qt::DirectConnection);
}

void FrameMark::checkItems()
{
    // The first frame's layout (polish) is done; its sync and drawing follow.
    StartTrace::mark("first-polished");
    if (!m_window || m_waiting.isEmpty() || m_pending.load())
        return;
    QStringList shown;
    for (const QString &name : std::as_const(m_waiting)) {
        if (shownItem(m_window->contentItem(), name))
            shown.append(name);
    }
    if (shown.isEmpty())
        return;
    // On standard error, beside Qt's own frame timings when they are asked for.
    std::fprintf(stderr, "frame-mark-items %s %d\n", qPrintable(shown.join(u',')), itemCount(m_window->contentItem()));
    if (const int least = qEnvironmentVariableIntValue("VEZARU_FRAME_MARK_TREE"); least > 0)
        printTree(m_window->contentItem(), least, 0);
    if (qEnvironmentVariableIntValue("VEZARU_FRAME_MARK_FILES") > 0)
        printByFile(m_window->contentItem());
    for (const QString &name : std::as_const(shown))
        m_waiting.removeAll(name);
    m_shown = shown;
    m_pending.store(true);
}

void FrameMark::swapped()
{
    StartTrace::mark("first-frame");
    if (!m_pending.load())
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    for (const QString &name : std::as_const(m_shown))
        std::printf("frame-mark %s %lld\n", qPrintable(name), ns);
    std::fflush(stdout);
    m_pending.store(false);
}
