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
    // A password field as Qt 6.4's bridge reads it, without the name the program gives it.
    static bool isQtPasswordField(const AtspiNode &node);

private:
    QString where(const AtspiTree &tree, int node) const;

    const AtspiClient &m_atspi;
};
