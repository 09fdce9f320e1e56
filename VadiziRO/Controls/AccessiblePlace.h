#pragma once
#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

// Where an element of our own stands among the others, for the faces the
// controls give assistive technologies.

// The nearest item above `item` that assistive technologies see, the one
// that lists it among its children; the window past the top. Items between
// (a Column, a Repeater's parent) have no interface of their own, and an
// element without a parent is dead to a reader: Orca drops a focus change on
// one whose index in its parent is unknown, and says nothing.
inline QAccessibleInterface *accessibleParentOf(const QQuickItem *item)
{
    QQuickWindow *window = item->window();
    for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (window && up == window->contentItem())
            break;
        if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(up))
            return face;
    }
    return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
}

// Where `item` stands on the screen, as assistive technologies are told.
inline QRect accessibleRectOf(const QQuickItem *item)
{
    QQuickWindow *window = item->window();
    if (!window)
        return {};
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}
