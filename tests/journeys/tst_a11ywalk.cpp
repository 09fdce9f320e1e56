#include "AppModelFixture.h"
#include "JourneyCase.h"
#include "StandinTeam.h"
#include "TestMain.h"
#include "app/account/AccountArea.h"

#include <QTest>

// A screen reader's user goes through every screen of the program: each
// control has a name, and pressing it through the tree does what a click
// does. On each screen a few controls whose effect shows are pressed, and
// the effect is looked for: a press that answers yes and does nothing fails.
class TestA11yWalk : public JourneyCase
{
    Q_OBJECT
    QString assistant; // the assistant's name, as the window says it
    QString goal; // a goal's title, as the sidebar shows it
    QString group; // a group's name, as the sidebar shows it

    // Audits the screen; with A11YWALK_OUTLINE set, its tree goes to the log too.
    bool look(const QString &screen)
    {
        if (qEnvironmentVariableIsSet("A11YWALK_OUTLINE"))
            qInfo().noquote() << QStringLiteral("%1:\n").arg(screen) + journey.tree().outline(-1, 2000);
        return journey.audit(screen) && journey.noneHidden(screen);
    }
    bool shows(const AtspiTree &tree, const Find &find) const { return journey.locate(tree, find) >= 0; }
    static Find heading(const QString &name) { return {name, QStringLiteral("heading")}; }
    static Find dialog(const QString &name) { return {name, QStringLiteral("dialog")}; }
    static Find dialogWith(const QString &words) { return {words, QStringLiteral("dialog"), {}, true}; }
    // A sidebar row: named after its page, with a count or a state after a comma.
    static Find row(const QString &words) { return Find::buttonWith(words, QStringLiteral("Sidebar")); }
    // Whether the last Tab round stopped on an element of `role` whose name holds `words`.
    bool tabStopped(const QString &role, const QString &words, const QString &screen)
    {
        for (const QString &stop : journey.lastRound()) {
            if (stop.startsWith(role + u' ') && stop.contains(words))
                return true;
        }
        qWarning().noquote() << screen << ": Tab never stopped on the" << role << words << "; it went:"
                             << journey.lastRound().join(QStringLiteral(" → "));
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp(), journey.why());
        const StandinState &state = journey.server->state();
        assistant = state.account().assistantName;
        QVERIFY2(journey.launch(), journey.why());
    }

    // Before signing in: the page, its other ways, the password form; then in.
    void signInPage()
    {
        const Find link = Find::button(QStringLiteral("I have a link"));
        QVERIFY2(journey.waitShows(link), journey.why());
        QVERIFY2(look(QStringLiteral("the sign-in page")), journey.why());
        QVERIFY2(journey.pressShows(link, Find::button(QStringLiteral("Sign in with a password"))), journey.why());
        QVERIFY2(journey.pressShows(Find::button(QStringLiteral("Sign in with a password")), Journey::passwordField()),
                 journey.why());
        QVERIFY2(look(QStringLiteral("the sign-in page's password form")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("the sign-in page's password form")), journey.why());
        QVERIFY2(journey.typeInto(Find::field(QStringLiteral("Email address")).last(), AppModelFixture::email),
                 journey.why());
        QVERIFY2(journey.typeInto(Journey::passwordField(), AppModelFixture::password), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Sign in"))), journey.why());
        QVERIFY2(journey.waitShows({QStringLiteral("Home")}, 60000), journey.why());
    }

    // Home, and the needs-you tray opened and closed through the tree.
    void home()
    {
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Go through them"))), journey.why());
        QVERIFY2(look(QStringLiteral("home")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("home")), journey.why());
    }

    // A draft sheet: opened from home, closed with its Close.
    void draftSheet()
    {
        QVERIFY2(journey.pressShows(Find::button(QStringLiteral("Go through them")),
                                    QStringLiteral("a draft sheet"),
                                    [&](const AtspiTree &tree) {
                                        return shows(tree, Find::buttonWith(QStringLiteral("Approve")));
                                    }),
                 journey.why());
        QVERIFY2(look(QStringLiteral("a draft sheet")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("a draft sheet")), journey.why());
        QVERIFY2(journey.pressShows(Find::button(QStringLiteral("Close")), QStringLiteral("the sheet to close"),
                                    [&](const AtspiTree &tree) {
                                        return !shows(tree, Find::buttonWith(QStringLiteral("Approve")));
                                    }),
                 journey.why());
    }

    // Talk: the talk bar opens it; the attach menu opens and its items are named and pressable.
    void talk()
    {
        const Find composer = Find::field(QStringLiteral("Talk to ") + assistant);
        QVERIFY2(journey.pressShows(Find::button(QStringLiteral("Talk to ") + assistant), composer), journey.why());
        QVERIFY2(look(QStringLiteral("talk")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("talk")), journey.why());
        // The conversation is one stop, its newest message, and the reply's choices each one.
        QVERIFY(tabStopped(QStringLiteral("list item"), QStringLiteral("Send it as it is?"), QStringLiteral("talk")));
        QVERIFY(tabStopped(QStringLiteral("push button"), QStringLiteral("Send it"), QStringLiteral("talk")));
        QVERIFY(tabStopped(QStringLiteral("push button"), QStringLiteral("Let me edit it first"), QStringLiteral("talk")));
        QVERIFY2(journey.pressShows({QStringLiteral("Attach a photo or file")}, Find::words(QStringLiteral("Files"))),
                 journey.why());
        QVERIFY2(look(QStringLiteral("talk's attach menu")), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(Find::words(QStringLiteral("Files"))), journey.why());
    }

    // A goal page, from the sidebar; its settings sheet opens and closes.
    void goalPage()
    {
        goal = QStringLiteral("Launch the Northwind beta");
        QVERIFY2(journey.pressShows(row(goal), heading(goal)), journey.why());
        // The goal's conversation is read as its page is made: the round below
        // counts its newest message as a stop once it came.
        QVERIFY2(journey.waitShows({QStringLiteral("Build 214 is green"), QStringLiteral("list item"), {}, true}),
                 journey.why());
        QVERIFY2(look(QStringLiteral("a goal page")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("a goal page")), journey.why());
        // A step of the plan and the goal's conversation (its newest message) are stops too.
        QVERIFY(tabStopped(QStringLiteral("list item"), QStringLiteral("Book quarterly planning"),
                           QStringLiteral("a goal page")));
        QVERIFY(tabStopped(QStringLiteral("list item"), QStringLiteral(": "), QStringLiteral("a goal page")));
        // The toolbar opens the goal's settings (the sheet reads by its
        // heading); Escape on the keyboard closes them, with the focus left
        // where the press through the tree found it; then the sheet's Done does.
        const Find settings{QStringLiteral("Goal settings"), QStringLiteral("dialog")};
        QVERIFY2(journey.pressShows(Find::button(QStringLiteral("Goal settings")), settings), journey.why());
        QVERIFY2(look(QStringLiteral("a goal's settings")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("a goal's settings")), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(settings), journey.why());
        QVERIFY2(journey.pressShows(Find::button(QStringLiteral("Goal settings")), settings), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Done"))), journey.why());
        QVERIFY2(journey.waitGone(settings), journey.why());
    }

    // A group page, from the sidebar.
    void groupPage()
    {
        const auto groups = StandinTeam::of(*journey.server)->state().groups();
        QVERIFY(groups.ok() && !groups->isEmpty());
        group = groups->constFirst().name;
        QVERIFY2(journey.pressShows(row(group), Find::words(group, QStringLiteral("Sidebar")).last()), journey.why());
        QVERIFY2(journey.waitShows(Find::buttonWith(QStringLiteral("More"))), journey.why());
        QVERIFY2(look(QStringLiteral("a group page")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("a group's rules")), journey.why());
        // A first group page asks to take its rules; a person answers before going on.
        QVERIFY2(journey.press(Find::button(QStringLiteral("Sounds good"))), journey.why());
        QVERIFY2(journey.waitGone(Find{QStringLiteral("A few kind rules"), QStringLiteral("dialog")}), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("a group page")), journey.why());
        // On the Helpers tab the chat, kept for its draft, is out of the tree.
        QVERIFY2(journey.pressShows(Find{QStringLiteral("Helpers"), QStringLiteral("page tab")},
                                    QStringLiteral("the Helpers tab"),
                                    [&](const AtspiTree &tree) {
                                        return !shows(tree, Find::field(QStringLiteral("Write to the group")))
                                            && !shows(tree, Find::button(QStringLiteral("Send")));
                                    }),
                 journey.why());
        QVERIFY2(look(QStringLiteral("a group's helpers")), journey.why());
        QVERIFY2(journey.press(Find{QStringLiteral("Chat"), QStringLiteral("page tab")}), journey.why());
        QVERIFY2(journey.waitShows(Find::field(QStringLiteral("Write to the group"))), journey.why());
    }

    // The account page and each learning page it opens; each page's Done brings the account back.
    void accountAndLearning()
    {
        QVERIFY2(journey.pressShows(Find::button(QStringLiteral("Account")),
                                    Find{QStringLiteral("Privacy"), QStringLiteral("heading")}),
                 journey.why());
        QVERIFY2(look(QStringLiteral("the account page")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("the account page")), journey.why());
        const QStringList pages{QStringLiteral("What ") + assistant + QStringLiteral(" has learned"),
                                QStringLiteral("Rules from your corrections"), QStringLiteral("Skills you taught"),
                                QStringLiteral("How your assistant is protected")};
        for (const QString &page : pages) {
            // The page opens as a sheet over the account page, named after its title.
            const auto open = [&](const AtspiTree &tree) { return shows(tree, heading(page)) || shows(tree, dialog(page)); };
            // The rows lie below the fold on a short window: wheel to each, as a person would.
            QVERIFY2(journey.scrollIntoView(Find::button(page)), journey.why());
            QVERIFY2(journey.pressShows(Find::button(page), page, open), journey.why());
            QVERIFY2(look(page), journey.why());
            QVERIFY2(journey.tabRound(page), journey.why());
            if (page == QLatin1String("How your assistant is protected"))
                QVERIFY(tabStopped(QStringLiteral("push button"), QStringLiteral("The tests that prove it"), page));
            QVERIFY2(journey.pressShows(Find::button(QStringLiteral("Done")).last(), page + QStringLiteral(" to close"),
                                        [&](const AtspiTree &tree) { return !open(tree); }),
                     journey.why());
        }
    }

    // The Go menu, opened with the pointer (its title offers no press in Qt
    // 6.4, and reads with the bar's role); its goal item opens the goal's
    // page when pressed. Then the bar from the keyboard, as on the other
    // desktops: F10 opens the first menu on its first item, Right goes along
    // the bar, each menu on its first item, and Escape gives the keyboard
    // back to the control that had it.
    void menus()
    {
        const Find title{QStringLiteral("Go"), QStringLiteral("menu bar")};
        QVERIFY2(journey.waitShows(title), journey.why());
        const QRect where = journey.extentsOf(title);
        QVERIFY2(!where.isEmpty(), "the Go menu's title has no place on the screen");
        QVERIFY2(journey.desktop.xdo({QStringLiteral("mousemove"), QString::number(where.center().x()),
                                     QString::number(where.center().y()), QStringLiteral("click"),
                                     QStringLiteral("1")}),
                 "could not click the Go menu");
        const Find item{goal, QStringLiteral("menu item")};
        QVERIFY2(journey.waitShows(item), journey.why());
        QVERIFY2(look(QStringLiteral("the Go menu")), journey.why());
        QVERIFY2(journey.pressShows(item, heading(goal)), journey.why());
        QVERIFY2(journey.waitGone(item), journey.why());

        const Find start = Find::button(QStringLiteral("Home"));
        QVERIFY2(journey.tabTo(start), journey.why());
        QVERIFY2(journey.key(QStringLiteral("F10")), journey.why());
        QVERIFY2(journey.hasKeyboard({QStringLiteral("Settings…"), QStringLiteral("menu item")}), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Right")) && journey.key(QStringLiteral("Right")), journey.why());
        QVERIFY2(journey.hasKeyboard({QStringLiteral("Refresh"), QStringLiteral("menu item")}), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Right")), journey.why());
        QVERIFY2(journey.hasKeyboard({QStringLiteral("Home"), QStringLiteral("menu item")}), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.hasKeyboard(start), journey.why());
    }

    // With the lock on, start again: the lock screen, then its password prompt.
    // The stand-in now serves no home: the window comes back in its tab layout.
    void lockScreen()
    {
        QVERIFY2(journey.quit(), journey.why());
        journey.server->state().setServesHome(false);
        QVERIFY2(journey.launch(), journey.why());
        const Find unlock = Find::buttonWith(QStringLiteral("Unlock with"));
        QVERIFY2(journey.waitShows(unlock), journey.why());
        QVERIFY2(look(QStringLiteral("the lock screen")), journey.why());
        QVERIFY2(journey.pressUntil(unlock, QStringLiteral("the password prompt"),
                                    [&](const AtspiTree &tree) { return shows(tree, Journey::passwordField()); }),
                 journey.why());
        QVERIFY2(look(QStringLiteral("the unlock prompt")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("the unlock prompt")), journey.why());
        // The round left the keyboard where it began; the password goes in its field.
        QVERIFY2(journey.focus(Journey::passwordField()), journey.why());
        QVERIFY2(journey.type(Journey::ownerPassword), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(journey.waitGone(Find::words(QStringLiteral("Vezaru is locked")), 60000), journey.why());
    }

    // The tab layout: Today, then the goals tab from its tab.
    void goalsTab()
    {
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Today"))), journey.why());
        QVERIFY2(look(QStringLiteral("today")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("today")), journey.why());
        // Press the "Goals" control (a button in the sidebar, or a page tab),
        // never the words inside it, which are no control of their own.
        const Find button = Find::button(QStringLiteral("Goals"));
        const Find tab{QStringLiteral("Goals"), QStringLiteral("page tab")};
        const Find goals = shows(journey.tree(), button) ? button : tab;
        QVERIFY2(journey.pressShows(goals, Find::words(goal)), journey.why());
        QVERIFY2(look(QStringLiteral("the goals tab")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("the goals tab")), journey.why());
    }
};

VEZARU_TEST_MAIN(TestA11yWalk)
#include "tst_a11ywalk.moc"
