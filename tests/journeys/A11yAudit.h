#pragma once
#include "AtspiClient.h"

#include <QStringList>

// What a screen reader's user cannot use in a shown tree: every control
// (button, toggle, check box, radio, text field, combo box, menu item, link,
// slider, page tab, and anything else that offers an action) without an
// accessible name, every control that should be pressed but offers no press
// action, anything that acts while it reads as plain text, and dialogs
// without a name. Each fault names the control by role, path and position.
class A11yAudit
{
public:
    explicit A11yAudit(const AtspiClient &atspi) : m_atspi(atspi) { }

    // One line per fault in `tree`; empty when a screen reader can use all of it.
    QStringList faults(const AtspiTree &tree) const;

    // "frame “Vezaru” › dialog “Sign in” › push button (no name)".
    static QString pathOf(const AtspiTree &tree, int node);
    // A control a keyboard user reaches with Tab: what is pressed (menu items
    // aside, which the arrows walk), set or typed into.
    static bool isTabControl(const AtspiNode &node);
    // What the keyboard may rest on: a control, or a row a list's arrows walk;
    // not a pane, a dialog's frame or words.
    static bool isKeyboardStop(const AtspiNode &node);
    // Controls the tree reads as shown that are not to be seen: a faded-out
    // part still in the tree lies under the part drawn in its place, so two
    // controls of one layer (the window, or one dialog) share their place,
    // each covering most of the other.
    // Each as one line naming both; empty when none.
    QStringList hiddenControls(const AtspiTree &tree) const;

private:
    QString where(const AtspiTree &tree, int node) const;

    const AtspiClient &m_atspi;
};
