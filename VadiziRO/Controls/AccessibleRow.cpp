/*
 * Presents a QML row to assistive technologies as a single list item and carries their requests
 * back to it. A factory, installed when the program loads, wraps a row in an interface object that
 * keeps no copy of its state: names, actions and buttons are read from the row at each call.
 * Requests go the other way, from doAction through trigger to the actionTriggered signal. Setters
 * change the row first and announce it afterwards, because a reader may ask again as soon as it is
 * told.
 */
#include "Controls/AccessibleRow.h"

#include "Controls/AccessiblePlace.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickWindow>

namespace {

// The row as assistive technologies see it: one list item with the row's
// actions, and its buttons, shown ones only, as its children.
class AccessibleRowInterface : public QAccessibleObject, public QAccessibleActionInterface
{
public:
    explicit AccessibleRowInterface(AccessibleRow *row) : QAccessibleObject(row) { }

    // The unchecked cast holds because rowInterface makes this class for an AccessibleRow only.
    // After the row is destroyed object() is null, so isValid() has to be asked first.
    AccessibleRow *row() const { return static_cast<AccessibleRow *>(object()); }

    QWindow *window() const override { return row()->window(); }
    QAccessibleInterface *parent() const override { return accessibleParentOf(row()); }
    // value() gives null for an index out of range. With three buttons and one hidden, child(2) is
    // null.
    QAccessibleInterface *child(int index) const override { return shown().value(index); }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (QAccessibleInterface *control : shown()) {
            if (control->rect().contains(x, y))
                return control;
        }
        return nullptr;
    }
    int childCount() const override { return int(shown().size()); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Compares pointers, which works because Qt keeps one interface for each object. A hidden
        // button gives -1.
        return int(shown().indexOf(const_cast<QAccessibleInterface *>(child)));
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? row()->spokenName() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !row()->isVisible();
        // A row that is a Tab stop of its own says so, and says when it has the keyboard.
        state.focusable = row()->activeFocusOnTab();
        state.focused = row()->hasActiveFocus();
        return state;
    }
    QRect rect() const override { return accessibleRectOf(row()); }
    // The row's buttons that show now.
    QList<QAccessibleInterface *> shown() const
    {
        // Built afresh on each call, so showing or hiding a button needs no bookkeeping here, but
        // an index is good only until the next such change.
        QList<QAccessibleInterface *> found;
        for (QQuickItem *control : row()->controls()) {
            if (!control || !control->isVisible())
                continue;
            if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control))
                found.append(face);
        }
        return found;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the action interface is the second base and lies at another address
        // than this, and a void pointer cannot correct that later.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return row()->actionNames(); }
    void doAction(const QString &name) override { row()->trigger(name); }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

QAccessibleInterface *rowInterface(const QString &, QObject *object)
{
    // Qt offers the factory other objects too; null lets it try the next one. Qt owns the
    // interface returned.
    if (auto *row = qobject_cast<AccessibleRow *>(object))
        return new AccessibleRowInterface(row);
    return nullptr;
}

void installRowInterface()
{
    QAccessible::installFactory(rowInterface);
}
// Runs at load time, before a reader can ask about the first row.
Q_CONSTRUCTOR_FUNCTION(installRowInterface)

} // namespace

AccessibleRow::AccessibleRow(QQuickItem *parent) : QQuickItem(parent)
{ }

void AccessibleRow::setSpokenName(const QString &name)
{
    if (name == m_spokenName)
        return;
    m_spokenName = name;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    Q_EMIT spokenNameChanged();
}

void AccessibleRow::setActionNames(const QStringList &names)
{
    if (names == m_actionNames)
        return;
    m_actionNames = names;
    Q_EMIT actionNamesChanged();
}

QQmlListProperty<QQuickItem> AccessibleRow::controlList()
{
    // The functions find the row through the list's object, so the data pointer stays null.
    return {this,
            nullptr,
            &AccessibleRow::appendControl,
            &AccessibleRow::controlCount,
            &AccessibleRow::controlAt,
            &AccessibleRow::clearControls};
}

void AccessibleRow::controlsMoved()
{
    if (QAccessible::isActive()) {
        // Callers change m_controls before they come here, so a reader that recounts at once sees
        // the new list.
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
    Q_EMIT controlsChanged();
}

void AccessibleRow::appendControl(QQmlListProperty<QQuickItem> *list, QQuickItem *control)
{
    auto *row = static_cast<AccessibleRow *>(list->object);
    row->m_controls.append(control);
    row->controlsMoved();
}

qsizetype AccessibleRow::controlCount(QQmlListProperty<QQuickItem> *list)
{
    return static_cast<AccessibleRow *>(list->object)->m_controls.size();
}

QQuickItem *AccessibleRow::controlAt(QQmlListProperty<QQuickItem> *list, qsizetype index)
{
    return static_cast<AccessibleRow *>(list->object)->m_controls.value(index);
}

void AccessibleRow::clearControls(QQmlListProperty<QQuickItem> *list)
{
    auto *row = static_cast<AccessibleRow *>(list->object);
    // Clearing an empty list changes nothing, so it tells nobody.
    if (row->m_controls.isEmpty())
        return;
    row->m_controls.clear();
    row->controlsMoved();
}

bool AccessibleRow::trigger(const QString &name)
{
    // A reader may hold an outdated name; one no longer offered returns false and emits nothing.
    if (!m_actionNames.contains(name))
        return false;
    Q_EMIT actionTriggered(name);
    return true;
}
