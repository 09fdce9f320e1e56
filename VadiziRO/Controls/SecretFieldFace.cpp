/*
 * Answers accessibility queries about a text input by reading its properties and calling its
 * methods by name. A factory registered at load time makes a face for objects that pass isFor, and
 * interface_cast then opens its text and action sides. The face stores no copy of the field's
 * state, so each answer reflects the field at that moment. Content, length and substrings go
 * through shown, which keeps offsets and text in step.
 */
#include "Controls/SecretFieldFace.h"

#include "Controls/AccessiblePlace.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

constexpr auto nameProperty = "secretName";

// TextInput's echo modes that hide the words: Password, PasswordEchoOnEdit.
bool hides(const QQuickItem *field)
{
    // A field without an echoMode property reads as 0 and so counts as not hiding.
    const int echo = field->property("echoMode").toInt();
    return echo == 2 || echo == 3;
}

QAccessibleInterface *secretFace(const QString &, QObject *object)
{
    // The static_cast below relies on this check: whatever inherits QQuickTextInput is a
    // QQuickItem. Returning null leaves the object to the other factories.
    if (SecretFieldFace::isFor(object))
        return new SecretFieldFace(static_cast<QQuickItem *>(object));
    return nullptr;
}

void installSecretFace()
{
    QAccessible::installFactory(secretFace);
}
// Registers the factory as the program or library loads, so no other code has to call it.
Q_CONSTRUCTOR_FUNCTION(installSecretFace)

} // namespace

SecretFieldFace::SecretFieldFace(QQuickItem *field) : QAccessibleObject(field)
{ }

bool SecretFieldFace::isFor(QObject *object)
{
    // The class is matched by name, which needs no private Qt header. A text input without the
    // declared property is turned down and keeps Qt's own face.
    return object && object->inherits("QQuickTextInput") && object->metaObject()->indexOfProperty(nameProperty) >= 0;
}

QQuickItem *SecretFieldFace::field() const
{
    return static_cast<QQuickItem *>(object());
}

QString SecretFieldFace::shown() const
{
    return field()->property("displayText").toString();
}

QWindow *SecretFieldFace::window() const
{
    return field()->window();
}

QAccessibleInterface *SecretFieldFace::parent() const
{
    return accessibleParentOf(field());
}

QString SecretFieldFace::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return field()->property(nameProperty).toString();
    case QAccessible::Description:
        return field()->property("placeholderText").toString();
    case QAccessible::Value:
        return shown();
    default:
        return {};
    }
}

QAccessible::State SecretFieldFace::state() const
{
    QQuickItem *item = field();
    QAccessible::State state;
    // An item's own visible flag does not follow its window, so a hidden window has to be asked
    // about separately.
    state.invisible = !item->isVisible() || !item->window() || !item->window()->isVisible();
    state.disabled = !item->isEnabled();
    state.focusable = item->activeFocusOnTab();
    state.focused = item->hasActiveFocus();
    state.editable = true;
    state.readOnly = item->property("readOnly").toBool();
    state.passwordEdit = hides(item);
    return state;
}

QRect SecretFieldFace::rect() const
{
    return accessibleRectOf(field());
}

void *SecretFieldFace::interface_cast(QAccessible::InterfaceType type)
{
    // The base classes sit at different places within the object, so each cast must name its base;
    // a bare `this` passed as void pointer would be read as the wrong interface.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

void SecretFieldFace::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // The field has at most one selection, at index 0. With another index, or nothing selected,
    // both offsets stay 0.
    if (selectionIndex == 0 && selectionCount() == 1) {
        *startOffset = field()->property("selectionStart").toInt();
        *endOffset = field()->property("selectionEnd").toInt();
    }
}

int SecretFieldFace::selectionCount() const
{
    // Equal ends mean nothing is selected: 3 and 3 count 0, 3 and 7 count 1.
    return field()->property("selectionStart").toInt() != field()->property("selectionEnd").toInt() ? 1 : 0;
}

void SecretFieldFace::addSelection(int startOffset, int endOffset)
{
    // With room for a single selection, adding one replaces the one before.
    setSelection(0, startOffset, endOffset);
}

void SecretFieldFace::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        QMetaObject::invokeMethod(field(), "deselect");
}

void SecretFieldFace::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        QMetaObject::invokeMethod(field(), "select", Q_ARG(int, startOffset), Q_ARG(int, endOffset));
}

int SecretFieldFace::cursorPosition() const
{
    return field()->property("cursorPosition").toInt();
}

void SecretFieldFace::setCursorPosition(int position)
{
    field()->setProperty("cursorPosition", position);
}

QString SecretFieldFace::text(int startOffset, int endOffset) const
{
    // The end offset is exclusive: 2 and 5 give the three characters at 2, 3 and 4.
    return shown().mid(startOffset, endOffset - startOffset);
}

int SecretFieldFace::characterCount() const
{
    return int(shown().size());
}

QRect SecretFieldFace::characterRect(int offset) const
{
    QRectF at;
    QMetaObject::invokeMethod(field(), "positionToRectangle", Q_RETURN_ARG(QRectF, at), Q_ARG(int, offset));
    QQuickWindow *window = field()->window();
    if (!window)
        return {};
    // The rectangle comes in the field's coordinates; it goes through the scene to the screen,
    // where readers expect it.
    const QRectF scene = field()->mapRectToScene(at);
    return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

int SecretFieldFace::offsetAtPoint(const QPoint &point) const
{
    QQuickWindow *window = field()->window();
    if (!window)
        return -1;
    // The reverse of characterRect: from the screen to the window, then into the field. The offset
    // stays -1 if the call below fails.
    const QPointF local = field()->mapFromScene(window->mapFromGlobal(point));
    int offset = -1;
    QMetaObject::invokeMethod(field(), "positionAt", Q_RETURN_ARG(int, offset), Q_ARG(qreal, local.x()),
                              Q_ARG(qreal, local.y()));
    return offset;
}

QString SecretFieldFace::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}

void SecretFieldFace::doAction(const QString &name)
{
    // A hidden or disabled field ignores the request, as does a different action name.
    if (name == setFocusAction() && field()->isEnabled() && field()->isVisible())
        field()->forceActiveFocus(Qt::OtherFocusReason);
}
