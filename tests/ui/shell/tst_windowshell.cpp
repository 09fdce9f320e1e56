#include "Shell/ShellNav.h"
#include "ShellTestKit.h"
#include "TestMain.h"
#include "app/MacSection.h"
#include "devices/MacPlaces.h"

// The signed-in window: both sidebars open their pages, the section keys, the
// title and toolbar, and a goal's split at 900 wide.
class TestWindowShell : public QObject
{
    Q_OBJECT

    // The tab layout is the one of a platform without the home payload.
    static void start(ShellWindow &w, bool homeLayout)
    {
        if (!homeLayout) {
            w.f.platform = QStringLiteral("web");
            w.f.rebuild();
        }
        w.f.signIn();
        QCOMPARE(w.model().homeAvailable(), homeLayout);
        QVERIFY(w.load());
        QVERIFY(w.item("windowShell"));
        QVERIFY(w.shows(homeLayout ? "homeSidebar" : "tabSidebar"));
    }
    static QString shownPlaceholder(ShellWindow &w, const QString &page)
    {
        return w.shows(QStringLiteral("placeholderName_") + page) ? w.text(QStringLiteral("placeholderName_") + page)
                                                                  : QString();
    }

private Q_SLOTS:
    void tabSidebarRowsOpenTheirPages_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("pageName");
        QTest::newRow("goals") << "goals"
                               << "Goals"
                               << "GoalsPage";
        QTest::newRow("talk") << "talk"
                              << "Talk"
                              << "TalkPage";
        QTest::newRow("account") << "account"
                                 << "Account"
                                 << "AccountPage";
        QTest::newRow("today") << "today"
                               << "Today"
                               << "TodayPage";
    }
    void tabSidebarRowsOpenTheirPages()
    {
        QFETCH(QString, raw);
        QFETCH(QString, title);
        QFETCH(QString, pageName);
        ShellWindow w;
        start(w, false);
        // A group page is open; any section row closes it.
        w.model().setLegacyGroupOpen(QStringLiteral("g-unknown"));
        QTRY_COMPARE(w.text("windowTitle"), QStringLiteral("Groups"));
        QCOMPARE(shownPlaceholder(w, QStringLiteral("group")), QStringLiteral("GroupPage"));

        QVERIFY(w.click(QStringLiteral("row_") + raw));
        QTRY_COMPARE(w.text("windowTitle"), title);
        QCOMPARE(shownPlaceholder(w, raw), pageName);
        QVERIFY(!w.model().legacyGroupOpen());
        QCOMPARE(w.model().showAccount(), raw == QLatin1String("account"));
        QVERIFY(w.harness->property(QStringLiteral("row_") + raw, "selected").toBool());
        // Account leaves the tab as it was.
        if (raw != QLatin1String("account"))
            QCOMPARE(AppTabs::rawValue(w.model().selectedTab()), raw);
        QVERIFY(!w.shows("accountButton"));
        w.pictures(QStringLiteral("tab-") + raw);
    }

    void todayRowCountsWhatWaits()
    {
        ShellWindow w;
        start(w, false);
        const MenuBarStatus status = w.model().menuBarStatus(w.f.clock->now());
        QCOMPARE(status.phase.kind, MenuBarStatus::Phase::Kind::ready);
        QVERIFY(status.waiting > 0);
        QCOMPARE(w.harness->property("row_today", "count").toLongLong(), status.waiting);
        QCOMPARE(w.harness->property("row_today", "label").toString(),
                 QStringLiteral("Today, %1 waiting for you").arg(status.waiting));
        QCOMPARE(w.harness->property("row_goals", "count").toInt(), 0);
        // In the ready phase the tab sidebar shows no note.
        QVERIFY(!w.shows("sidebarStatusNote"));
    }

    void badgeCounts_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << qint64(1) << "1";
        QTest::newRow("99") << qint64(99) << "99";
        QTest::newRow("100") << qint64(100) << "99+";
        QTest::newRow("120") << qint64(120) << "99+";
    }
    void badgeCounts()
    {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(ShellNav::badgeText(count), text);
    }

    void homeSidebarRowsOpenTheirPages()
    {
        ShellWindow w;
        start(w, true);
        QCOMPARE(w.text("windowTitle"), QStringLiteral("Home"));
        QCOMPARE(shownPlaceholder(w, QStringLiteral("home")), QStringLiteral("HomePage"));
        QVERIFY(w.shows("accountButton"));
        w.pictures(QStringLiteral("home"));

        QVERIFY(w.click("row_chief"));
        QTRY_COMPARE(shownPlaceholder(w, QStringLiteral("chief")), QStringLiteral("ChiefPage"));
        QCOMPARE(MacSections::current(w.model()), MacSection::Talk);
        QVERIFY(w.harness->property("row_chief", "selected").toBool());

        // The goals in sidebar order: oldest first.
        const QStringList order{QStringLiteral("g-lisbon"), QStringLiteral("g-launch"), QStringLiteral("g-10k")};
        const QList<QQuickItem *> rows{w.item("row_goal_g-lisbon"), w.item("row_goal_g-launch"),
                                       w.item("row_goal_g-10k")};
        QVERIFY(rows[0] && rows[1] && rows[2]);
        QVERIFY(rows[0]->y() < rows[1]->y() && rows[1]->y() < rows[2]->y());
        for (const QString &goal : order) {
            QVERIFY(w.click(QStringLiteral("row_goal_") + goal));
            QTRY_VERIFY(w.shows("goalSplit"));
            QCOMPARE(MacPlaces::place(w.model().route()), MacPlace::goal(goal));
            QCOMPARE(w.text("windowTitle"), w.model().crewGoal(goal)->title);
        }
        w.pictures(QStringLiteral("home-goal"));

        // Account from the toolbar; a row closes it again.
        QVERIFY(w.click("accountButton"));
        QTRY_COMPARE(shownPlaceholder(w, QStringLiteral("account")), QStringLiteral("AccountPage"));
        QVERIFY(w.model().showAccount());
        QVERIFY(w.click("row_home"));
        QTRY_VERIFY(!w.model().showAccount());
        QVERIFY(w.model().route().isEmpty());
        QCOMPARE(shownPlaceholder(w, QStringLiteral("home")), QStringLiteral("HomePage"));

        // Wins opens its sheet over the page without moving.
        QVERIFY(w.click("row_wins"));
        QCOMPARE(w.model().sheet(), std::optional(HomeSheet::of(HomeSheet::Kind::Wins)));
        QVERIFY(w.model().route().isEmpty());
        // The tooltip carries the status note and a full stop.
        const QString note = w.model().menuBarStatus(w.f.clock->now()).note;
        QVERIFY(!note.isEmpty());
        QCOMPARE(w.harness->property("refreshButton", "tip").toString(),
                 QStringLiteral("Refresh now (Ctrl+R). ") + note + u'.');
    }

    void sectionKeys_data()
    {
        QTest::addColumn<bool>("homeLayout");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("page");
        for (const bool home : {false, true}) {
            const char *layout = home ? "home layout, " : "tab layout, ";
            QTest::addRow("%s1", layout) << home << "1"
                                         << "today" << (home ? "home" : "today");
            QTest::addRow("%s2", layout) << home << "2" << (home ? "today" : "goals") << (home ? "home" : "goals");
            QTest::addRow("%s3", layout) << home << "3"
                                         << "talk" << (home ? "chief" : "talk");
            QTest::addRow("%s4", layout) << home << "4"
                                         << "account"
                                         << "account";
        }
    }
    void sectionKeys()
    {
        QFETCH(bool, homeLayout);
        QFETCH(QString, key);
        QFETCH(QString, section);
        QFETCH(QString, page);
        ShellWindow w;
        start(w, homeLayout);
        ShellNav *nav = w.singleton<ShellNav>("ShellNav");
        // Start from elsewhere: the account view, or talk.
        nav->chooseSectionKey(key == QLatin1String("4") ? QStringLiteral("3") : QStringLiteral("4"));
        nav->chooseSectionKey(key);
        QCOMPARE(nav->section(), section);
        QCOMPARE(nav->page(), page);
        QTRY_VERIFY(w.shows(QStringLiteral("placeholderName_") + page));
        // Keys other than the four do nothing.
        nav->chooseSectionKey(QStringLiteral("5"));
        QCOMPARE(nav->page(), page);
    }

    void goalSplitsAt900()
    {
        ShellWindow w;
        start(w, true);
        QVERIFY(w.click("row_goal_g-launch"));
        QTRY_VERIFY(w.shows("goalSplit"));
        w.resize(900, 700);
        QTRY_VERIFY(w.shows("goalSplitWide"));
        QVERIFY(!w.shows("goalWhole"));
        QCOMPARE(shownPlaceholder(w, QStringLiteral("goal")), QStringLiteral("GoalPage"));
        // The summary takes 0.46 of the page, the divider 1 point.
        const QQuickItem *page = w.item("goalSplit");
        QCOMPARE(w.item("goalSummary")->width(), qRound(page->width() * 0.46));
        QCOMPARE(w.item("goalDivider")->width(), 1.0);
        QVERIFY(QmlHarness::keepPicture(w.harness->window()->grabWindow(), QStringLiteral("shell/goal-900")));

        w.resize(899, 700);
        QTRY_VERIFY(w.shows("goalWhole"));
        QVERIFY(!w.shows("goalSplitWide"));
        QVERIFY(QmlHarness::keepPicture(w.harness->window()->grabWindow(), QStringLiteral("shell/goal-899")));

        // A goal that is not open goes to the destination page.
        w.model().setRoute(MacPlaces::path(MacPlace::goal(QStringLiteral("g-closed"))));
        QTRY_VERIFY(w.shows("goalDestination"));
        QCOMPARE(w.text("windowTitle"), QStringLiteral("Goal"));
        QCOMPARE(shownPlaceholder(w, QStringLiteral("goalDestination")), QStringLiteral("GoalDestination"));
    }
};

VEZARU_TEST_GUI_MAIN(TestWindowShell)
#include "tst_windowshell.moc"
