#include "JourneyCase.h"
#include "TestMain.h"

#include <QTest>

#include <algorithm>

// A person makes the window narrow: it turns into the phone layout, with the
// goals as faces on the home page and no sidebar. A goal opens from its face
// with a Back bar above it, a group from the home's list of groups; the
// account opens as a sheet that keeps the keyboard and closes with Escape or Done. Made wide again, the window is
// the desktop one, still on the goal opened while it was narrow.
class TestNarrow : public JourneyCase
{
    Q_OBJECT
    QString assistant;

    static inline const QString launch = QStringLiteral("Launch the Northwind beta");
    static inline const QString lisbon = QStringLiteral("Save £3,000 for the Lisbon trip");
    static inline const QString sidebar = QStringLiteral("Sidebar");

    // A goal's face on the home page: its name starts with the title.
    static Find face(const QString &title) { return Find::buttonWith(title + u'.'); }
    static Find sidebarRow(const QString &title) { return Find::buttonWith(title, sidebar); }
    static Find heading(const QString &title) { return {title, QStringLiteral("heading")}; }
    static Find accountSheet() { return {QStringLiteral("Account"), QStringLiteral("dialog")}; }
    bool shows(const AtspiTree &tree, const Find &find) const { return journey.locate(tree, find) >= 0; }

    // The phone's home: the goals as faces side by side, the talk bar, no sidebar.
    bool phoneHome(const AtspiTree &tree)
    {
        if (shows(tree, {sidebar}) || !shows(tree, Find::button(QStringLiteral("Talk to ") + assistant)))
            return false;
        const int first = journey.locate(tree, face(launch));
        const int second = journey.locate(tree, face(lisbon));
        if (first < 0 || second < 0)
            return false;
        const QRect a = journey.atspi.extents(tree.nodes.at(first).ref);
        const QRect b = journey.atspi.extents(tree.nodes.at(second).ref);
        journey.saw(QStringLiteral("the first two goals at %1,%2 and %3,%4").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()));
        // Faces in a grid share a row; a list would stack them.
        return !a.isEmpty() && a.top() == b.top() && a.right() < b.left();
    }
    // A goal's conversation: its field, named after the goal's helper.
    static Find composer() { return {QStringLiteral("Talk to "), QStringLiteral("text"), {}, true}; }
    // A pushed goal page: the Back bar over the goal's own page.
    bool goalPage(const AtspiTree &tree, const QString &title)
    {
        return shows(tree, Find::button(QStringLiteral("Back"))) && shows(tree, heading(title)) && shows(tree, composer());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp(), journey.why());
        assistant = journey.server->state().account().assistantName;
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.signIn(), journey.why());
        QVERIFY2(journey.waitShows(sidebarRow(launch)), journey.why());
    }

    // Narrow: the phone layout, from the home page.
    void becomesThePhoneLayout()
    {
        QVERIFY2(journey.resizeWindow(400, 800), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the phone's home"),
                                 [&](const AtspiTree &tree) { return phoneHome(tree); }),
                 journey.why());
        QVERIFY2(journey.waitShows(heading(QStringLiteral("Your goals"))), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("the phone's home")), journey.why());
    }

    // A goal opens from its face, its page under a Back bar; Back returns home.
    void aGoalFromItsFace()
    {
        const int threads = journey.served(QStringLiteral("/api/dash/goal-thread"), "GET");
        QVERIFY2(journey.pressShows(face(launch), QStringLiteral("the goal's page"),
                                    [&](const AtspiTree &tree) { return goalPage(tree, launch); }),
                 journey.why());
        // Its conversation came from the service.
        QVERIFY2(journey.waitFor(QStringLiteral("the goal's conversation to be read"),
                                 [&](const AtspiTree &) {
                                     return journey.served(QStringLiteral("/api/dash/goal-thread"), "GET") > threads;
                                 }),
                 qPrintable(QStringLiteral("%1\n%2").arg(journey.why(), journey.requests())));
        // The page fills the narrow window: the home's faces are gone.
        QVERIFY2(journey.waitGone(face(lisbon)), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("a goal page on the phone")), journey.why());
        QVERIFY2(journey.pressShows(Find::button(QStringLiteral("Back")), QStringLiteral("the phone's home"),
                                    [&](const AtspiTree &tree) { return phoneHome(tree); }),
                 journey.why());
        QVERIFY2(journey.waitGone(Find::button(QStringLiteral("Back"))), journey.why());
    }

    // A group from the phone's home, under a Back bar that names it, with
    // its "More" inside the window and its tasks a tap away. Made wide on the
    // group and narrow again, the window shows the same group.
    void aGroupAndItsTasks()
    {
        // Harvest Circle, where the person is a manager: they may leave it ("More") and hand out its tasks.
        const QString harvest = QStringLiteral("Harvest Circle");
        const Find row = Find::buttonWith(harvest);
        QVERIFY2(journey.waitShows(row), journey.why());
        QVERIFY2(journey.press(row), journey.why());
        const Find rules{QStringLiteral("A few kind rules"), QStringLiteral("dialog")};
        QVERIFY2(journey.waitShows(rules), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Sounds good"), rules.name)), journey.why());
        QVERIFY2(journey.waitGone(rules), journey.why());
        // The bar's title and the page's own heading both name the group.
        QVERIFY2(journey.waitFor(QStringLiteral("the group's page under a Back bar named for it"),
                                 [&](const AtspiTree &tree) {
                                     return shows(tree, Find::button(QStringLiteral("Back")))
                                         && tree.findAll(harvest, QStringLiteral("heading")).size() >= 2;
                                 }),
                 journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Write to the group"))), journey.why());
        const QRect window = journey.windowExtents();
        const QRect more = journey.extentsOf({QStringLiteral("More")});
        journey.saw(QStringLiteral("“More” at %1,%2 %3×%4 in the window %5,%6 %7×%8")
                        .arg(more.x()).arg(more.y()).arg(more.width()).arg(more.height())
                        .arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height()));
        QVERIFY2(!more.isEmpty() && window.contains(more), journey.why());

        // Its tasks, from the sections.
        QVERIFY2(journey.press({QStringLiteral("Tasks"), QStringLiteral("page tab")}), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Send Thursday's agenda"))), journey.why());
        QVERIFY2(journey.waitShows(Find::buttonWith(QStringLiteral("New task"))), journey.why());

        // Wide on the group, then narrow again: the same group, and nothing the window says is wrong.
        QVERIFY2(journey.resizeWindow(1120, 800), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the group's row chosen in the sidebar"),
                                 [&](const AtspiTree &tree) {
                                     const int at = journey.locate(tree, Find::buttonWith(harvest, sidebar));
                                     return at >= 0 && tree.nodes.at(at).has(AtspiState::Selected)
                                         && !shows(tree, Find::button(QStringLiteral("Back")));
                                 }),
                 journey.why());
        QVERIFY2(journey.resizeWindow(400, 800), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Back"))), journey.why());
        QVERIFY2(journey.waitShows({harvest, QStringLiteral("heading")}), journey.why());
        QVERIFY2(journey.pressShows(Find::button(QStringLiteral("Back")), QStringLiteral("the phone's home"),
                                    [&](const AtspiTree &tree) { return phoneHome(tree); }),
                 journey.why());
    }

    // The account as a sheet: Tab goes round inside it; Escape closes it, and Done.
    void theAccountSheet()
    {
        const Find account = Find::button(QStringLiteral("Account and devices"));
        const int devices = journey.sent(QStringLiteral("/api/dash/devices"), "GET");
        QVERIFY2(journey.pressShows(account, accountSheet()), journey.why());
        // The sheet lists the devices as the service has them.
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Sign out Ada's iPhone"), QStringLiteral("Account"))),
                 journey.why());
        QVERIFY(journey.sent(QStringLiteral("/api/dash/devices"), "GET") > devices);
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Done"), QStringLiteral("Account"))), journey.why());
        QVERIFY2(journey.waitShows({QStringLiteral("Account"), QStringLiteral("heading"), QStringLiteral("Account")}),
                 journey.why());

        // Tab goes round inside the sheet; the account's rows are stops of
        // their own, not for the pointer only.
        QVERIFY2(journey.tabRound(QStringLiteral("the account sheet"), accountSheet()), journey.why());
        const QStringList &stops = journey.lastRound();
        QVERIFY2(std::any_of(stops.cbegin(), stops.cend(),
                             [](const QString &stop) { return stop.startsWith(QStringLiteral("push button “Connect your apps”")); }),
                 qPrintable(QStringLiteral("Tab never stopped on “Connect your apps”: ") + stops.join(QStringLiteral(" → "))));

        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(accountSheet()), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the phone's home"), [&](const AtspiTree &tree) { return phoneHome(tree); }),
                 journey.why());

        const int again = journey.sent(QStringLiteral("/api/dash/devices"), "GET");
        QVERIFY2(journey.pressShows(account, accountSheet()), journey.why());
        // Opened again, it asks the service again.
        QVERIFY2(journey.waitFor(QStringLiteral("the devices to be asked for again"),
                                 [&](const AtspiTree &) {
                                     return journey.sent(QStringLiteral("/api/dash/devices"), "GET") > again;
                                 }),
                 journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Done"), QStringLiteral("Account"))), journey.why());
        QVERIFY2(journey.waitGone(accountSheet()), journey.why());
    }

    void theNarrowHomeIsUsable()
    {
        QVERIFY2(journey.audit(QStringLiteral("the narrow home")), journey.why());
    }

    // A goal opened while narrow is still the open page when the window is wide again.
    void wideAgainKeepsThePlace()
    {
        QVERIFY2(journey.pressShows(face(lisbon), QStringLiteral("the goal's page"),
                                    [&](const AtspiTree &tree) { return goalPage(tree, lisbon); }),
                 journey.why());
        QVERIFY2(journey.resizeWindow(1120, 800), journey.why());
        QVERIFY2(journey.waitShows(sidebarRow(launch)), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the goal's row chosen in the sidebar, its page open"),
                                 [&](const AtspiTree &tree) {
                                     const int row = journey.locate(tree, sidebarRow(lisbon));
                                     return row >= 0 && tree.nodes.at(row).has(AtspiState::Selected)
                                         && shows(tree, heading(lisbon))
                                         && shows(tree, composer())
                                         && !shows(tree, Find::button(QStringLiteral("Back")));
                                 }),
                 journey.why());
        // The same session went on through both swaps: nothing signed in again.
        QCOMPARE(journey.sent(QStringLiteral("/auth/login")), 1);
    }
};

VEZARU_TEST_MAIN(TestNarrow)
#include "tst_narrow.moc"
