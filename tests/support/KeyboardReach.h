#pragma once
#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

// What a keyboard and a screen reader reach in a view: names and roles as a
// screen reader reads them, the dialog around an item, and Tab walks.
namespace KeyboardReach {

inline QString spokenName(QObject *object)
{
    QAccessibleInterface *face = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    return face ? face->text(QAccessible::Name) : QString();
}

inline QAccessible::Role role(QObject *object)
{
    QAccessibleInterface *face = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    return face ? face->role() : QAccessible::NoRole;
}

// The nearest dialog a screen reader finds around `object`, itself included.
inline QAccessibleInterface *dialogAround(QObject *object)
{
    for (QAccessibleInterface *face = object ? QAccessible::queryAccessibleInterface(object) : nullptr; face;
         face = face->parent())
        if (face->role() == QAccessible::Dialog)
            return face;
    return nullptr;
}

inline QString dialogName(QObject *object)
{
    QAccessibleInterface *dialog = dialogAround(object);
    return dialog ? dialog->text(QAccessible::Name) : QStringLiteral("<no dialog>");
}

inline bool within(const QQuickItem *item, const QQuickItem *scope)
{
    for (; item; item = item->parentItem())
        if (item == scope)
            return true;
    return false;
}

// Presses Tab until `target` has the keyboard focus; false when a round of
// the window's focus chain went by without it.
inline bool tabTo(QQuickWindow *window, QQuickItem *target, int most = 60)
{
    for (int i = 0; i < most; ++i) {
        if (target->hasActiveFocus())
            return true;
        QTest::keyClick(window, Qt::Key_Tab);
    }
    return target->hasActiveFocus();
}

// Presses Tab `presses` times; true when the focus stayed inside `scope`
// after each press.
inline bool tabStaysWithin(QQuickWindow *window, const QQuickItem *scope, int presses)
{
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        if (!within(window->activeFocusItem(), scope)) {
            QQuickItem *at = window->activeFocusItem();
            qWarning() << "Tab" << i + 1 << "left the scope for" << at
                       << (at && at->parentItem() ? at->parentItem()->objectName() : QString());
            return false;
        }
    }
    return true;
}

// The focus rings drawn under `root`: one, on the focused control, unless a
// control kept its ring after the focus left it.
inline QList<QQuickItem *> ringsShown(QQuickItem *root)
{
    QList<QQuickItem *> shown;
    if (!root)
        return shown;
    // Asked of the ring, not of its fade, which may be under way.
    if (root->objectName() == QLatin1String("focusRing") && root->property("shown").toBool())
        shown.append(root);
    if (!root->isVisible())
        return shown;
    for (QQuickItem *child : root->childItems())
        shown.append(ringsShown(child));
    return shown;
}

// The names of every element of the window that says it has the focus, as a
// screen reader walking the tree finds them: one, the focused control, unless
// a container claims the focus as well.
inline QStringList saidFocused(QQuickWindow *window)
{
    QStringList found;
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *face) {
        if (face->state().focused)
            found << face->text(QAccessible::Name);
        for (int i = 0; i < face->childCount(); ++i)
            if (QAccessibleInterface *child = face->child(i))
                walk(child);
    };
    if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(window))
        walk(face);
    return found;
}

} // namespace KeyboardReach
