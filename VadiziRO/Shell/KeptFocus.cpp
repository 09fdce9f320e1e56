/*
 * Notes a focused item as the list of object names from it up to the content root, then searches
 * the rebuilt tree for a visible, enabled item with the same list. keep() has to run while the old
 * content still exists, and giveBack() uses the note up, whether or not it finds a match.
 */
#include "KeptFocus.h"

#include <QQuickItem>

namespace {

// Innermost name first, unnamed items left out: `save` in an unnamed row inside `form` gives
// {save, form}. The content's own name is not included.
QStringList placeOf(const QQuickItem *content, const QQuickItem *item)
{
    QStringList place;
    for (const QQuickItem *at = item; at && at != content; at = at->parentItem()) {
        if (!at->objectName().isEmpty())
            place.append(at->objectName());
    }
    return place;
}

// Searches depth first and returns the first match; a hidden item is skipped with everything under
// it.
QQuickItem *find(const QQuickItem *content, QQuickItem *under, const QStringList &place)
{
    for (QQuickItem *child : under->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == place.constFirst() && child->isEnabled() && placeOf(content, child) == place)
            return child;
        if (QQuickItem *found = find(content, child, place))
            return found;
    }
    return nullptr;
}

} // namespace

void KeptFocus::keep(QQuickItem *content, QQuickItem *focused)
{
    m_place.clear();
    if (!content || !focused || focused->objectName().isEmpty() || !content->isAncestorOf(focused))
        return;
    m_place = placeOf(content, focused);
    // A control keeps how it got the keyboard: by Tab it shows its focus ring again.
    const QVariant reason = focused->property("focusReason");
    m_reason = reason.isValid() ? Qt::FocusReason(reason.toInt()) : Qt::OtherFocusReason;
}

bool KeptFocus::giveBack(QQuickItem *content)
{
    if (!content || m_place.isEmpty())
        return false;
    QQuickItem *control = find(content, content, m_place);
    m_place.clear();
    if (!control)
        return false;
    control->forceActiveFocus(m_reason);
    return true;
}
