#include "A11yAudit.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Controls a person presses: each needs a press (or toggle, or menu) action.
const QSet<QString> pressedRoles{
    QStringLiteral("push button"),     QStringLiteral("toggle button"),   QStringLiteral("check box"),
    QStringLiteral("radio button"),    QStringLiteral("menu item"),       QStringLiteral("check menu item"),
    QStringLiteral("radio menu item"), QStringLiteral("link"),            QStringLiteral("page tab"),
    QStringLiteral("combo box"),
};
// Controls a person sets by other means than a press: they need a name only.
const QSet<QString> setRoles{
    QStringLiteral("slider"), QStringLiteral("spin button"), QStringLiteral("entry"),
    QStringLiteral("password text"),
};
// Elements that may carry actions of their own beside a press: a list's
// rows with their named actions (archive, open), a menu bar's titles (Qt
// 6.4 gives each title the bar's own role).
const QSet<QString> actingRoles{
    QStringLiteral("list item"), QStringLiteral("tree item"), QStringLiteral("table cell"),
    QStringLiteral("menu"),      QStringLiteral("menu bar"),
};
// Words that read as text: acting through them hides a control from the
// person who moves by controls.
const QSet<QString> textRoles{
    QStringLiteral("label"), QStringLiteral("static"), QStringLiteral("paragraph"), QStringLiteral("heading"),
    QStringLiteral("text"),
};

// Actions that do what a click does.
const QStringList pressActions{QStringLiteral("Press"), QStringLiteral("Toggle"), QStringLiteral("ShowMenu")};
// Every focusable element offers "SetFocus": it is no action of the person's.
const QString focusAction = QStringLiteral("SetFocus");

bool isField(const AtspiNode &node)
{
    return node.role == QLatin1String("text") && node.has(AtspiState::Editable);
}

// Qt 6.4 reads a popup's own frame as a dialog and gives QML no way to name
// it; each of ours names its content instead. Only such a frame is let off:
// nameless, with one named dialog or menu inside it.
bool isQtPopupFrame(const AtspiTree &tree, const AtspiNode &node)
{
    if (node.children.size() != 1)
        return false;
    const AtspiNode &inside = tree.nodes.at(node.children.first());
    return (inside.role == QLatin1String("dialog") || inside.role == QLatin1String("popup menu"))
        && !inside.name.trimmed().isEmpty();
}

} // namespace

bool A11yAudit::isTabControl(const AtspiNode &node)
{
    static const QSet<QString> walkedByArrows{QStringLiteral("menu item"), QStringLiteral("check menu item"),
                                              QStringLiteral("radio menu item")};
    return ((pressedRoles.contains(node.role) && !walkedByArrows.contains(node.role)) || setRoles.contains(node.role)
            || isField(node))
        && node.has(AtspiState::Enabled);
}

bool A11yAudit::isKeyboardStop(const AtspiNode &node)
{
    static const QSet<QString> noStops{QStringLiteral("panel"),  QStringLiteral("filler"), QStringLiteral("frame"),
                                       QStringLiteral("dialog"), QStringLiteral("window"), QStringLiteral("unknown"),
                                       QStringLiteral("invalid"), QString()};
    if (isField(node))
        return true;
    return !noStops.contains(node.role) && !textRoles.contains(node.role);
}

QStringList A11yAudit::hiddenControls(const AtspiTree &tree) const
{
    // Where each control shows: its box cut by every box around it, so that
    // a control scrolled out of its list counts as nowhere.
    struct Placed
    {
        int node;
        int layer;
        QRect box;
    };
    QList<Placed> placed;
    QHash<int, QRect> boxes;
    const auto boxOf = [&](int at) {
        auto known = boxes.constFind(at);
        if (known == boxes.cend())
            known = boxes.insert(at, m_atspi.extents(tree.nodes.at(at).ref));
        return *known;
    };
    for (int i = 0; i < tree.nodes.size(); ++i) {
        const AtspiNode &node = tree.nodes.at(i);
        if (!isTabControl(node))
            continue;
        QRect box = boxOf(i);
        int layer = -1;
        for (int at = node.parent; at >= 0 && !box.isEmpty(); at = tree.nodes.at(at).parent) {
            const AtspiNode &around = tree.nodes.at(at);
            if (layer < 0
                && (around.role == QLatin1String("dialog") || around.role == QLatin1String("frame")
                    || around.role == QLatin1String("popup menu")))
                layer = at;
            const QRect outer = boxOf(at);
            if (!outer.isEmpty())
                box &= outer;
        }
        if (!box.isEmpty())
            placed.append({i, layer, box});
    }
    QStringList found;
    for (qsizetype a = 0; a < placed.size(); ++a) {
        for (qsizetype b = a + 1; b < placed.size(); ++b) {
            const Placed &one = placed.at(a);
            const Placed &other = placed.at(b);
            if (one.layer != other.layer || tree.isBelow(other.node, one.node) || tree.isBelow(one.node, other.node))
                continue;
            // Each covers nearly all of the other: a list's row scrolled partly
            // under a bar that stays put (the talk bar over a goal card) is no
            // such pair, however far it has gone under.
            const QRect shared = one.box & other.box;
            const qint64 larger = std::max(qint64(one.box.width()) * one.box.height(),
                                           qint64(other.box.width()) * other.box.height());
            if (shared.isEmpty() || qint64(shared.width()) * shared.height() * 10 < larger * 9)
                continue;
            found.append(QStringLiteral("shown in one place, one of them hidden yet in the tree: %1 and %2")
                             .arg(where(tree, one.node), where(tree, other.node)));
        }
    }
    return found;
}

QString A11yAudit::pathOf(const AtspiTree &tree, int node)
{
    QStringList steps;
    for (int at = node; at >= 0; at = tree.nodes.at(at).parent) {
        const AtspiNode &one = tree.nodes.at(at);
        // Unnamed containers between named ones say nothing: the first and the control itself stay.
        if (at == node || !one.name.isEmpty() || one.parent < 0)
            steps.prepend(one.label());
    }
    return steps.join(QStringLiteral(" › "));
}

QString A11yAudit::where(const AtspiTree &tree, int node) const
{
    const QRect box = m_atspi.extents(tree.nodes.at(node).ref);
    return QStringLiteral("%1 at %2,%3 %4×%5")
        .arg(pathOf(tree, node))
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

QStringList A11yAudit::faults(const AtspiTree &tree) const
{
    QStringList found;
    for (int i = 0; i < tree.nodes.size(); ++i) {
        const AtspiNode &node = tree.nodes.at(i);
        const bool pressed = pressedRoles.contains(node.role);
        const bool field = isField(node);
        QStringList actions;
        if (node.offers(QStringLiteral("Action")))
            actions = m_atspi.actions(node.ref);
        actions.removeAll(focusAction);
        const bool acts = !actions.isEmpty();

        if (node.name.trimmed().isEmpty() && (pressed || field || acts || setRoles.contains(node.role)))
            found.append(QStringLiteral("no name: ") + where(tree, i));
        if (node.role == QLatin1String("dialog") && node.name.trimmed().isEmpty() && !isQtPopupFrame(tree, node))
            found.append(QStringLiteral("a dialog without a name: ") + where(tree, i));
        if (pressed && std::none_of(pressActions.cbegin(), pressActions.cend(),
                                    [&](const QString &action) { return actions.contains(action); }))
            found.append(QStringLiteral("no press action (offers: %1): ").arg(actions.join(u',')) + where(tree, i));
        if (acts && !pressed && !field && !actingRoles.contains(node.role) && !setRoles.contains(node.role)
            && (textRoles.contains(node.role) || node.role.isEmpty() || node.role == QLatin1String("filler")
                || node.role == QLatin1String("panel")))
            found.append(QStringLiteral("acts (%1) but reads as %2, not as a control: ")
                             .arg(actions.join(u','), node.role.isEmpty() ? QStringLiteral("nothing") : node.role)
                         + where(tree, i));
    }
    return found;
}
