#include "LeavingRow.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// The first control of the window's tab chain past `row`, going one way from
// `from` inside it; null when the chain has nothing else.
QQuickItem *pastRow(QQuickItem *from, const QQuickItem *row, bool forward)
{
    QQuickItem *at = from;
    // A tab chain comes round to where it started; the bound only guards a broken one.
    for (int steps = 0; steps < 1000; ++steps) {
        at = at->nextItemInFocusChain(forward);
        if (!at || at == from)
            return nullptr;
        if (at != row && !row->isAncestorOf(at))
            return at;
    }
    return nullptr;
}

} // namespace

void LeavingRow::passFocus(QQuickItem *row)
{
    QQuickWindow *window = row ? row->window() : nullptr;
    QQuickItem *focused = window ? window->activeFocusItem() : nullptr;
    if (!focused || (focused != row && !row->isAncestorOf(focused)))
        return;
    // The rows are the ones beside it, under the same parent.
    const QQuickItem *rows = row->parentItem();
    const auto inRows = [&](const QQuickItem *item) { return item && rows && rows->isAncestorOf(item); };
    QQuickItem *next = pastRow(focused, row, true);
    QQuickItem *before = pastRow(focused, row, false);
    QQuickItem *target = inRows(next) ? next : inRows(before) ? before : next;
    if (!target)
        return;
    // Reached by Tab, the control that went wore its ring; the next one does too.
    const QVariant reason = focused->property("focusReason");
    target->forceActiveFocus(reason.isValid() ? Qt::FocusReason(reason.toInt()) : Qt::OtherFocusReason);
}
