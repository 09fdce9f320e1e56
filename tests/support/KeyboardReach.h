#pragma once
#include <QAccessible>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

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

// Why a screen reader would not meet `field` as a password field named
// `name` that keeps what is typed to itself; empty when it does.
inline QString notANamedPassword(QObject *field, const QString &name)
{
    QAccessibleInterface *face = field ? QAccessible::queryAccessibleInterface(field) : nullptr;
    if (!face)
        return QStringLiteral("no element");
    if (face->role() != QAccessible::EditableText || !face->state().passwordEdit)
        return QStringLiteral("not told as a password field");
    if (face->text(QAccessible::Name) != name)
        return QStringLiteral("named \u201c%1\u201d").arg(face->text(QAccessible::Name));
    const QString typed = field->property("text").toString();
    QAccessibleTextInterface *text = face->textInterface();
    if (!typed.isEmpty()
        && (face->text(QAccessible::Value).contains(typed) || !text
            || text->text(0, text->characterCount()).contains(typed)))
        return QStringLiteral("its text tells what is typed");
    return {};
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

// How far apart two colours stand in lightness, from 1 (the same) to 21
// (black on white), as contrast is measured for what a person must see.
inline double contrast(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double x = luminance(a);
    const double y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Why the outline `mark` does not show in its window's picture; empty when
// it does. `mark` is a focus ring, or the edge a field draws while it has the
// keyboard; its outline is `width` pixels wide, just inside its outer edge.
// Across the middle of each side, from a pixel outside that edge to one past
// the outline's width (the picture may place it a pixel off), the outline's
// pixels stand out at least 3:1 from what lies outside the mark, and cover
// three quarters of `width` or more (an edge pixel counts for how far its
// colour has gone from the ground's to the outline's). So an outline of no
// width, in the colour of what is beneath it, or cut away by a parent that
// clips, is not taken for one.
inline QString outlineNotDrawn(QQuickItem *mark, int width = 2)
{
    QQuickWindow *window = mark ? mark->window() : nullptr;
    if (!window)
        return QStringLiteral("no outline in a window");
    // Past its fade-in.
    if (!QTest::qWaitFor([mark] { return mark->isVisible() && mark->opacity() == 1.0; }, 2000))
        return QStringLiteral("the outline never came to full opacity");
    const QImage picture = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = picture.devicePixelRatio();
    const QRectF box = mark->mapRectToScene(QRectF(0, 0, mark->width(), mark->height()));
    const auto pixel = [&](QPointF at) -> std::optional<QColor> {
        const QPoint p(int(std::floor(at.x() * ratio)), int(std::floor(at.y() * ratio)));
        if (!picture.rect().contains(p))
            return std::nullopt;
        return picture.pixelColor(p);
    };
    struct Side
    {
        const char *name;
        QPointF edge; // on the outer edge, at the middle of the side
        QPointF in; // one pixel inwards
    };
    const QPointF middle = box.center();
    const Side sides[] = {{"left", {box.left(), middle.y()}, {1, 0}},
                          {"right", {box.right(), middle.y()}, {-1, 0}},
                          {"top", {middle.x(), box.top()}, {0, 1}},
                          {"bottom", {middle.x(), box.bottom()}, {0, -1}}};
    for (const Side &side : sides) {
        const auto beneath = pixel(side.edge - 2.5 * side.in);
        QList<QColor> across;
        for (int i = -1; i <= width; ++i)
            if (const auto at = pixel(side.edge + (i + 0.5) * side.in))
                across << *at;
        if (!beneath || across.size() != width + 2)
            return QStringLiteral("the %1 side is outside the window").arg(QLatin1String(side.name));
        const QColor strongest = *std::max_element(across.begin(), across.end(), [&](QColor x, QColor y) {
            return contrast(x, *beneath) < contrast(y, *beneath);
        });
        // How far each pixel has gone from the ground's colour towards the outline's.
        const auto toward = [&](QColor c) {
            const double dr = strongest.redF() - beneath->redF(), dg = strongest.greenF() - beneath->greenF(),
                         db = strongest.blueF() - beneath->blueF();
            const double whole = dr * dr + dg * dg + db * db;
            if (whole == 0)
                return 0.0;
            const double t = ((c.redF() - beneath->redF()) * dr + (c.greenF() - beneath->greenF()) * dg
                              + (c.blueF() - beneath->blueF()) * db)
                / whole;
            return std::clamp(t, 0.0, 1.0);
        };
        double covered = 0;
        QStringList seen;
        for (const QColor &c : std::as_const(across)) {
            covered += toward(c);
            seen << c.name();
        }
        if (contrast(strongest, *beneath) < 3.0 || covered < 0.75 * width)
            return QStringLiteral("across the %1 side %2 beside %3: %4:1 at most, %5 pixels covered")
                .arg(QLatin1String(side.name), seen.join(u' '), beneath->name())
                .arg(contrast(strongest, *beneath), 0, 'f', 2)
                .arg(covered, 0, 'f', 2);
    }
    return {};
}

// The same for a focus ring, two pixels wide.
inline QString ringNotDrawn(QQuickItem *ring)
{
    return outlineNotDrawn(ring, 2);
}

// The item a focus ring marks: the button the window's ring stands on, or
// the item a control's own ring is drawn around.
inline QQuickItem *ringedItem(QQuickItem *ring)
{
    return ring ? ring->property("target").value<QQuickItem *>() : nullptr;
}

// Why the keyboard's mark in `control`'s window is not one focus ring, on
// `control`, drawn; empty when it is.
inline QString ringOnlyOn(QQuickItem *control)
{
    QQuickWindow *window = control ? control->window() : nullptr;
    if (!window)
        return QStringLiteral("no control in a window");
    const QList<QQuickItem *> rings = ringsShown(window->contentItem());
    const auto on
        = std::count_if(rings.begin(), rings.end(), [control](QQuickItem *ring) { return within(ringedItem(ring), control); });
    if (rings.size() != 1 || on != 1)
        return QStringLiteral("%1 rings shown, %2 of them on %3").arg(rings.size()).arg(on).arg(control->objectName());
    return ringNotDrawn(rings.first());
}

// The names of every element of the window that says it has the focus, as a
// screen reader walking the tree finds them: one, the focused control, unless
// a container claims the focus as well. A focused element that does not lead
// back up to where the walk found it (its parent, its index there) is named
// with what is wrong: a reader told of its focus asks for those, and on a
// wrong answer takes it for gone and says nothing.
inline QStringList saidFocused(QQuickWindow *window)
{
    QStringList found;
    const std::function<void(QAccessibleInterface *, QAccessibleInterface *, int)> walk
        = [&](QAccessibleInterface *face, QAccessibleInterface *above, int index) {
              if (face->state().focused) {
                  QString name = face->text(QAccessible::Name);
                  if (above) {
                      QAccessibleInterface *up = face->parent();
                      if (!up || up->object() != above->object())
                          name += QStringLiteral(" (its parent is not where it stands)");
                      else if (up->indexOfChild(face) != index)
                          name += QStringLiteral(" (its index in its parent is %1, not %2)")
                                      .arg(up->indexOfChild(face))
                                      .arg(index);
                  }
                  found << name;
              }
              for (int i = 0; i < face->childCount(); ++i)
                  if (QAccessibleInterface *child = face->child(i))
                      walk(child, face, i);
          };
    if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(window))
        walk(face, nullptr, -1);
    return found;
}

} // namespace KeyboardReach
