#pragma once
#include <QObject>

// The kinds the views branch on when they follow the navigation, so that no
// view compares or builds route words of its own.
class AppNav : public QObject
{
    Q_OBJECT
    // The kinds share value names (Today, Goals, ...) and one is named like
    // another's value; views always write the kind.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    // A tab of the tab layout, in tab-bar order.
    enum class Tab { Today, Goals, Talk };
    Q_ENUM(Tab)

    // A section of the main window, in sidebar order.
    enum class Section { Today, Goals, Talk, Account };
    Q_ENUM(Section)

    // The sheet over the window; None only while no sheet is up.
    enum class Sheet { None, ReadApprove, Waiting, AddStep, NewGoal, GoalSettings, Wins, Learned, Rules, Trust, Taught };
    Q_ENUM(Sheet)

    // What a sidebar row stands for, and what the home route shows on top.
    // A section row's id is the section's raw value; a goal's or group's, its id.
    enum class Place { None, Home, Chief, Goal, Group, Section };
    Q_ENUM(Place)

    // A page the window loads by its file (Shell/PageTable). None to Account
    // are the pages of the detail pane and the phone's tabs (`ShellNav.pageKind`);
    // then the home stack, a goal's parts, and the shell's own, loaded when first shown.
    enum class Page {
        None,
        Home,
        Chief,
        Goal,
        Group,
        Today,
        Goals,
        Talk,
        Account,
        HomeStack,
        GoalSummary,
        GoalConversation,
        GoalDestination,
        ConnectApps,
        UpdateChip,
        GroupsSection,
        FirstRun,
        SignIn,
        PhoneShell,
        TabSidebar,
        LockScreen,
        PasswordPrompt,
        HeldLink,
        AccountSheet,
    };
    Q_ENUM(Page)
};
