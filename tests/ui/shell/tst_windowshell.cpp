#include "Controls/Announcer.h"
#include "KeyboardReach.h"
#include "Shell/PageTable.h"
#include "ShellTestKit.h"
#include "SnapshotWrites.h"
#include "TeamSampleIds.h"
#include "TestMain.h"
#include "base/TextScale.h"
#include "app/account/AccountArea.h"
#include "app/home/HomeArea.h"
#include "app/learning/LearningArea.h"
#include "app/nav/ShellNav.h"
#include "app/signin/SignInArea.h"
#include "app/nav/WindowSection.h"
#include "decisions/UndoCoordinator.h"
#include "devices/LockScreenWords.h"
#include "devices/MenuBarStatus.h"
#include "app/nav/WindowPlaces.h"
#include "groups/GroupPageState.h"
#include "groups/GroupsModel.h"

#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtQuickTest/quicktest.h>

Q_DECLARE_METATYPE(HomeSheet)

// The signed-in window: both sidebars open their real pages, the section
// keys, the title and toolbar, a goal's split at 900 wide and the sheets the
// model names. Pages are checked through their hosts (found once by name)
// and the model, never by searching the whole window for their insides.
class TestWindowShell : public QObject
{
    Q_OBJECT

    // A sheet of the window: the whole window dimmed, the panel at its own
    // width, centred over the window.
    static bool sheetOfTheWindow(ShellWindow &w, QQuickItem *sheet)
    {
        QQuickItem *shell = w.item("windowShell");
        QQuickItem *dim = ShellWindow::under(sheet, "goalSheetDim");
        QQuickItem *panel = ShellWindow::under(sheet, "goalSheetPanel");
        if (!shell || !dim || !panel)
            return false;
        const QRectF whole = shell->mapRectToScene(shell->boundingRect());
        const QRectF dimmed = dim->mapRectToScene(dim->boundingRect());
        const QRectF box = panel->mapRectToScene(panel->boundingRect());
        const bool fits = dimmed == whole && std::abs(box.center().x() - whole.center().x()) <= 1
                          && std::abs(box.center().y() - whole.center().y()) <= 1
                          && qFuzzyCompare(panel->width(), std::min(whole.width() - 40, sheet->property("panelWidth").toReal()));
        if (!fits)
            qWarning() << sheet->objectName() << "dims" << dimmed << "panel" << box << "in the window's" << whole;
        return fits;
    }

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
    static QString sheetId(ShellWindow &w) { return w.model().sheet() ? w.model().sheet()->id() : QString(); }
    static QObject *presentedSheet(ShellWindow &w) { return w.item("sheetHost")->property("sheet").value<QObject *>(); }
    // A click on an item already found, once the layout has settled.
    static bool press(ShellWindow &w, QQuickItem *target)
    {
        if (!target || !target->isVisible() || !target->isEnabled() || !QQuickTest::qWaitForPolish(w.harness->window()))
            return false;
        ShellWindow::reveal(target);
        if (!QQuickTest::qWaitForPolish(w.harness->window()))
            return false;
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(w.harness->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return true;
    }

private Q_SLOTS:
    // Every page and sheet of the table is a file in the module, named after
    // its root type: nothing stands in for a missing one.
    void theTableNamesBuiltFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QUrl>("source");
        const QMetaEnum pages = QMetaEnum::fromType<AppNav::Page>();
        for (const PageTable::Row &row : PageTable::rows())
            QTest::newRow(pages.valueToKey(int(row.page))) << PageTable::name(row.page) << PageTable::source(row.page);
        const QMetaEnum sheets = QMetaEnum::fromType<AppNav::Sheet>();
        for (const PageTable::SheetRow &row : PageTable::sheetRows())
            QTest::newRow(sheets.valueToKey(int(row.sheet)))
                << PageTable::sheetName(row.sheet) << PageTable::sheetSource(row.sheet);
    }
    void theTableNamesBuiltFiles()
    {
        QFETCH(QString, name);
        QFETCH(QUrl, source);
        QVERIFY(source.toString().endsWith(u'/' + name + QStringLiteral(".qml")));
        QVERIFY2(QFile::exists(u':' + source.path()), qPrintable(source.toString()));
    }
    // Every sheet has its row; a page of one goal, group or draft is made
    // with that id under the name it requires.
    void whatPagesAndSheetsAreMadeWith()
    {
        const QMetaEnum sheets = QMetaEnum::fromType<AppNav::Sheet>();
        for (int i = 0; i < sheets.keyCount(); ++i) {
            const auto sheet = AppNav::Sheet(sheets.value(i));
            QCOMPARE(PageTable::sheetSource(sheet).isEmpty(), sheet == AppNav::Sheet::None);
        }
        QVERIFY(PageTable::source(AppNav::Page::None).isEmpty());
        QCOMPARE(PageTable::name(AppNav::Page::None), QString());
        const QString id = QStringLiteral("g-1");
        QCOMPARE(PageTable::sheetProperties(AppNav::Sheet::ReadApprove, QStringLiteral("dr-1")),
                 QVariantMap({{QStringLiteral("pid"), QStringLiteral("dr-1")}}));
        QCOMPARE(PageTable::sheetProperties(AppNav::Sheet::GoalSettings, id), QVariantMap({{QStringLiteral("goalId"), id}}));
        QCOMPARE(PageTable::sheetProperties(AppNav::Sheet::AddStep, id), QVariantMap({{QStringLiteral("goalId"), id}}));
        QCOMPARE(PageTable::sheetProperties(AppNav::Sheet::Wins, QString()), QVariantMap());
        QCOMPARE(PageTable::properties(AppNav::Page::GoalSummary, id), QVariantMap({{QStringLiteral("goalId"), id}}));
        QCOMPARE(PageTable::properties(AppNav::Page::Group, id), QVariantMap({{QStringLiteral("groupId"), id}}));
        QCOMPARE(PageTable::properties(AppNav::Page::Home, id), QVariantMap());
        QCOMPARE(PageTable::sheetFrame(AppNav::Sheet::Waiting), PageTable::Frame::Popup);
        QCOMPARE(PageTable::sheetFrame(AppNav::Sheet::NewGoal), PageTable::Frame::Framed);
        QCOMPARE(PageTable::sheetFrame(AppNav::Sheet::Taught), PageTable::Frame::Panel);
    }

    void tabSidebarRowsOpenTheirPages_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("page");
        QTest::newRow("goals") << "goals"
                               << "Goals"
                               << "GoalsTab";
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
        QFETCH(QString, page);
        ShellWindow w;
        start(w, false);
        // A group page is open; any section row closes it.
        w.model().setLegacyGroupOpen(QStringLiteral("g-unknown"));
        QTRY_COMPARE(w.text("windowTitle"), QStringLiteral("Groups"));
        QTRY_COMPARE(w.shownPage(), PageTable::name(AppNav::Page::Group));
        // The community rules come up over a first group page; a person agrees first.
        QTRY_VERIFY(w.shows("rulesAccept"));
        QVERIFY(w.click("rulesAccept"));
        QTRY_VERIFY(!w.shows("rulesAccept"));

        QVERIFY(w.click(QStringLiteral("row_") + raw));
        QTRY_COMPARE(w.text("windowTitle"), title);
        QTRY_COMPARE(w.shownPage(), page);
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
        QTRY_COMPARE(w.shownPage(), QStringLiteral("TodayPage"));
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

    // The phone shell takes over below the desktop shell's own minimum, and
    // on a phone's screen in either hold whatever the window's width.
    void whereThePhoneShellTakesOver_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<double>("screenWidth");
        QTest::addColumn<double>("screenHeight");
        QTest::addColumn<bool>("compact");
        QTest::newRow("wide window on a monitor") << 1120.0 << 1920.0 << 1080.0 << false;
        QTest::newRow("at the desktop minimum") << 820.0 << 1920.0 << 1080.0 << false;
        QTest::newRow("just under it") << 819.0 << 1920.0 << 1080.0 << true;
        QTest::newRow("phone upright") << 390.0 << 390.0 << 844.0 << true;
        QTest::newRow("phone on its side") << 844.0 << 844.0 << 390.0 << true;
        QTest::newRow("tablet") << 1024.0 << 1024.0 << 768.0 << false;
        QTest::newRow("screen not known yet") << 1120.0 << 0.0 << 0.0 << false;
    }
    void whereThePhoneShellTakesOver()
    {
        QFETCH(double, window);
        QFETCH(double, screenWidth);
        QFETCH(double, screenHeight);
        QFETCH(bool, compact);
        QCOMPARE(ShellNav::compactLayout(window, screenWidth, screenHeight), compact);
    }

    void homeSidebarRowsOpenTheirPages()
    {
        ShellWindow w;
        start(w, true);
        QCOMPARE(w.text("windowTitle"), QStringLiteral("Home"));
        QTRY_COMPARE(w.shownPage(), QStringLiteral("HomePage"));
        QVERIFY(w.shows("accountButton"));
        w.pictures(QStringLiteral("home"));

        QVERIFY(w.click("row_chief"));
        QTRY_COMPARE(w.shownPage(), QStringLiteral("ChiefPage"));
        QCOMPARE(w.model().windowSection(), WindowSection::Talk);
        QVERIFY(w.harness->property("row_chief", "selected").toBool());
        w.pictures(QStringLiteral("chief"));

        // The goals in sidebar order: oldest first. The window is wide, so
        // each shows its summary beside its conversation, both for that goal.
        const QStringList order{QStringLiteral("g-lisbon"), QStringLiteral("g-launch"), QStringLiteral("g-10k")};
        const QList<QQuickItem *> rows{w.item("row_goal_g-lisbon"), w.item("row_goal_g-launch"),
                                       w.item("row_goal_g-10k")};
        QVERIFY(rows[0] && rows[1] && rows[2]);
        const auto top = [](const QQuickItem *row) { return row->mapToScene({0, 0}).y(); };
        QVERIFY(top(rows[0]) < top(rows[1]) && top(rows[1]) < top(rows[2]));
        for (const QString &goal : order) {
            QVERIFY(w.click(QStringLiteral("row_goal_") + goal));
            QTRY_VERIFY(w.shows("goalSplit"));
            QCOMPARE(WindowPlaces::place(w.model().route()), WindowPlace::goal(goal));
            QCOMPARE(w.text("windowTitle"), w.model().crewGoal(goal)->title);
            QTRY_COMPARE(w.shownIn(QStringLiteral("goalSummarySlot")), QStringLiteral("GoalSummary"));
            QCOMPARE(w.shownIn(QStringLiteral("goalConversationSlot")), QStringLiteral("GoalConversation"));
            for (const char *slot : {"goalSummarySlot", "goalConversationSlot"}) {
                const auto *page = w.item(QString::fromLatin1(slot))->property("pageItem").value<QQuickItem *>();
                QCOMPARE(page->property("goalId").toString(), goal);
            }
            QCOMPARE(w.shownPage(), QString());
        }
        w.pictures(QStringLiteral("home-goal"));

        // Account from the toolbar, by the keyboard: a sheet titled "Account"
        // over the goal, and the window's title says so too; Done goes back
        // to the goal.
        QQuickWindow *window = w.harness->window();
        w.item("accountButton")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(w.shows("accountSheet"));
        QVERIFY(w.model().showAccount());
        QCOMPARE(w.text("accountSheetTitle"), QStringLiteral("Account"));
        QCOMPARE(w.text("windowTitle"), QStringLiteral("Account"));
        QCOMPARE(w.shownIn(QStringLiteral("goalSummarySlot")), QStringLiteral("GoalSummary"));
        QCOMPARE(w.shownPage(), QString());
        w.pictures(QStringLiteral("home-account"));
        // The keyboard is in the sheet and Tab keeps it there; Escape closes
        // it as Done does, and the button that opened it has the keyboard again.
        QTRY_VERIFY(KeyboardReach::within(window->activeFocusItem(), w.item("accountSheet")));
        QVERIFY(KeyboardReach::tabStaysWithin(window, w.item("accountSheet"), 8));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!w.model().showAccount());
        QTRY_VERIFY(!w.item("accountSheet"));
        QTRY_COMPARE(window->activeFocusItem(), w.item("accountButton"));
        QCOMPARE(w.item("accountButton")->property("focusReason").toInt(), int(Qt::TabFocusReason));
        QVERIFY(w.click("accountButton"));
        QTRY_VERIFY(w.shows("accountSheet"));
        // A learning page opened from it comes up over it, where a click
        // reaches its Done; the account is there again after.
        QVERIFY(w.click("learnedRow"));
        QTRY_VERIFY(w.shows("learnedPage"));
        QVERIFY(w.harness->drawFrame());
        QVERIFY(w.click("learningDone"));
        QTRY_VERIFY(!w.model().sheet());
        QVERIFY(w.model().showAccount());
        QTRY_VERIFY(w.shows("accountSheet"));
        QVERIFY(w.click("accountDone"));
        QTRY_VERIFY(!w.model().showAccount());
        QTRY_VERIFY(!w.item("accountSheet"));
        QCOMPARE(w.text("windowTitle"), w.model().crewGoal(QStringLiteral("g-10k"))->title);
        QVERIFY(w.click("row_home"));
        QVERIFY(w.model().route().isEmpty());
        QTRY_COMPARE(w.shownPage(), QStringLiteral("HomePage"));

        // Wins opens its sheet over the page without moving.
        QVERIFY(w.click("row_wins"));
        QCOMPARE(w.model().sheet(), std::optional(HomeSheet::of(HomeSheet::Kind::Wins)));
        QVERIFY(w.model().route().isEmpty());
        QTRY_COMPARE(w.item("sheetHost")->property("shownKind").toInt(), int(AppNav::Sheet::Wins));
        QCOMPARE(w.shownPage(), QStringLiteral("HomePage"));
        // The tooltip carries the status note and a full stop.
        const QString note = w.model().menuBarStatus(w.f.clock->now()).note;
        QVERIFY(!note.isEmpty());
        QCOMPARE(w.harness->property("refreshButton", "tip").toString(),
                 QStringLiteral("Refresh now (Ctrl+R). ") + note + u'.');
    }

    // The home sidebar says what the home page says: the assistant's badge
    // counts what the home still lists, and the footer's note follows the
    // home payload whose freshness the home page notes.
    void homeSidebarFollowsTheHome()
    {
        ShellWindow w;
        start(w, true);
        QTRY_COMPARE(w.shownPage(), QStringLiteral("HomePage"));
        HomeArea *home = w.model().home();
        const auto listed = [&] { return home->needsNow()->count(); };
        QVERIFY(listed() > 0);
        QTRY_COMPARE(w.harness->property("row_chief", "count").toInt(), listed());

        // Approved drafts leave the home once the service has them; the badge
        // follows, though the home payload still counts them.
        const int before = listed();
        const QList<Approval> drafts = w.model().approvals()->value()->items;
        QVERIFY(!drafts.isEmpty());
        for (const Approval &draft : drafts)
            QVERIFY(w.model().undo()->start(draft.id, DecisionAction::Approve));
        advanceSettled(*w.f.clock, 7.0);
        QVERIFY(settleUntil(
            [&] { return countRequests(*w.f.server, QStringLiteral("/api/dash/resolve")) == int(drafts.size()); }));
        awaitTask(w.model().approvals()->refresh(false, false));
        QTRY_COMPARE(listed(), before - int(drafts.size()));
        QCOMPARE(int(w.model().crew()->value()->chief.count), before);
        QTRY_COMPARE(w.harness->property("row_chief", "count").toInt(), listed());
        QVERIFY(w.harness->property("row_chief", "label").toString().endsWith(LockScreenWords::count(listed())));

        // The home payload cannot be read: the home notes it, and so does the footer.
        const auto noted = [&] { return w.text("footerNote"); };
        w.f.server->scriptReply(QStringLiteral("/api/dash/crew"), 500, "{}", 3);
        awaitTask(w.model().crew()->refresh(false, false));
        QVERIFY(home->stale());
        QTRY_VERIFY2(noted().startsWith(QStringLiteral("Could not refresh.")), qPrintable(noted()));
        QVERIFY(w.singleton<ShellNav>("ShellNav")->footerNoteAlert());

        // Back again while the drafts' own read still fails: the home's note
        // clears, and so does the footer's.
        w.f.server->clearScripts();
        w.f.server->scriptReply(QStringLiteral("/api/dash/approvals"), 500, "{}", 3);
        awaitTask(w.model().approvals()->refresh(false, false));
        awaitTask(w.model().crew()->refresh(false, false));
        QVERIFY(!home->stale());
        QTRY_VERIFY2(!noted().contains(QStringLiteral("Could not refresh")), qPrintable(noted()));
        QVERIFY(!w.singleton<ShellNav>("ShellNav")->footerNoteAlert());
    }

    // The home sidebar's goal rows follow the home payload row by row: a
    // renamed goal changes its own row in place (the row on screen stays the
    // same item), a closed goal leaves alone, and the list is never reset.
    void homeSidebarGoalRowsChangeInPlace()
    {
        ShellWindow w;
        start(w, true);
        ShellNav *nav = w.singleton<ShellNav>("ShellNav");
        ShellGoalsModel *goals = nav->goals();
        QTRY_VERIFY(goals->count() >= 3);
        const QStringList before = nav->goalIds();
        QVERIFY(before.contains(QStringLiteral("g-launch")) && before.contains(QStringLiteral("g-10k")));
        QQuickItem *launchRow = w.item("row_goal_g-launch");
        QVERIFY(launchRow);
        QSignalSpy resets(goals, &QAbstractItemModel::modelReset);
        QSignalSpy removed(goals, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(goals, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(goals, &QAbstractItemModel::dataChanged);
        QSignalSpy idsChanged(nav, &ShellNav::goalsChanged);
        const auto editGoals = [&](const std::function<bool(QJsonObject &)> &edit) {
            QJsonObject &crew = w.f.server->state().payload(QStringLiteral("crew"));
            QJsonArray kept;
            for (const QJsonValue &value : crew.value(QLatin1String("goals")).toArray()) {
                QJsonObject goal = value.toObject();
                if (edit(goal))
                    kept << goal;
            }
            crew.insert(QStringLiteral("goals"), kept);
            awaitTask(w.model().crew()->refresh(false, false));
        };

        const QString renamed = QStringLiteral("Launch the spring line");
        editGoals([&](QJsonObject &goal) {
            if (goal.value(QLatin1String("id")).toString() == u"g-launch")
                goal.insert(QStringLiteral("title"), renamed);
            return true;
        });
        const int launchAt = goals->indexOf(QStringLiteral("g-launch"));
        QTRY_COMPARE(goals->data(goals->index(launchAt), ShellGoalsModel::TitleRole).toString(), renamed);
        QVERIFY(!changed.isEmpty());
        for (const QList<QVariant> &change : std::as_const(changed))
            QCOMPARE(change.at(0).value<QModelIndex>().row(), launchAt);
        QCOMPARE(nav->goalIds(), before);
        QCOMPARE(idsChanged.count(), 0);
        QTRY_COMPARE(w.text("row_goal_g-launch"), renamed);
        QCOMPARE(w.item("row_goal_g-launch"), launchRow);

        editGoals([](QJsonObject &goal) { return goal.value(QLatin1String("id")).toString() != u"g-10k"; });
        QTRY_VERIFY(!nav->goalIds().contains(QStringLiteral("g-10k")));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(goals->count(), int(before.size()) - 1);
        QCOMPARE(idsChanged.count(), 1);
        QTRY_VERIFY(!w.item("row_goal_g-10k"));
        QCOMPARE(w.item("row_goal_g-launch"), launchRow);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(inserted.count(), 0);
    }

    // Signing in without a layout record from an earlier launch: while the
    // home read is out the window shows its loading sign and neither layout,
    // so the tab layout never shows before the home layout replaces it. The
    // next launch knows the layout from the record at once.
    void noLayoutBeforeTheHomeReadAnswers()
    {
        ShellWindow w;
        const QString crewPath = QStringLiteral("/api/dash/crew");
        w.f.server->holdAnswers(crewPath);
        QVERIFY(w.load());
        QVERIFY(w.shows("signInPage"));
        // What each frame of the window showed, from the first to the last.
        QStringList framesShowed;
        QObject::connect(w.harness->window(), &QQuickWindow::afterAnimating, w.harness->window(), [&] {
            for (const char *name : {"tabSidebar", "todayPage", "homeSidebar", "layoutLoading"}) {
                if (w.shows(QLatin1String(name))
                    && (framesShowed.isEmpty() || framesShowed.last() != QLatin1String(name)))
                    framesShowed << QLatin1String(name);
            }
        });
        QCoro::Task<> signingIn = w.model().signInArea()->passwordSignIn(AppModelFixture::email, AppModelFixture::password);
        QTRY_VERIFY(w.model().signedIn());
        QTRY_VERIFY(countRequests(*w.f.server, crewPath) > 0);
        QVERIFY(!w.model().layoutKnown());
        QTRY_VERIFY(w.shows("layoutLoading"));
        QVERIFY(!w.item("tabSidebar"));
        QVERIFY(!w.item("homeSidebar"));
        QVERIFY(!w.item("todayPage"));
        // Nor does the title line name a place of either layout.
        QCOMPARE(w.singleton<ShellNav>("ShellNav")->title(), QString());
        QVERIFY(w.harness->saveScreen(QStringLiteral("shell/layout-loading")));
        w.f.server->releaseHeld();
        QTRY_VERIFY(w.shows("homeSidebar"));
        QTRY_COMPARE(w.shownPage(), QStringLiteral("HomePage"));
        QVERIFY(!w.shows("layoutLoading"));
        QVERIFY2(!framesShowed.contains(QStringLiteral("tabSidebar")), qPrintable(framesShowed.join(u' ')));
        QVERIFY2(!framesShowed.contains(QStringLiteral("todayPage")), qPrintable(framesShowed.join(u' ')));
        awaitTask(signingIn);

        QVERIFY(snapshotsWritten());
        w.harness.reset();
        w.f.rebuild();
        awaitTask(w.f.model->launch());
        QVERIFY(w.model().signedIn());
        QVERIFY(w.model().layoutKnown());
        QVERIFY(w.model().homeAvailable());
    }

    // Each key in each layout, from one window a layout.
    void sectionKeys_data()
    {
        QTest::addColumn<bool>("homeLayout");
        QTest::newRow("tab layout") << false;
        QTest::newRow("home layout") << true;
    }
    void sectionKeys()
    {
        QFETCH(bool, homeLayout);
        ShellWindow w;
        start(w, homeLayout);
        ShellNav *nav = w.singleton<ShellNav>("ShellNav");
        struct Key
        {
            QString key, section;
            AppNav::Page kind;
        };
        const QList<Key> keys{
            {QStringLiteral("1"), QStringLiteral("today"), homeLayout ? AppNav::Page::Home : AppNav::Page::Today},
            {QStringLiteral("2"), homeLayout ? QStringLiteral("today") : QStringLiteral("goals"),
             homeLayout ? AppNav::Page::Home : AppNav::Page::Goals},
            {QStringLiteral("3"), QStringLiteral("talk"), homeLayout ? AppNav::Page::Chief : AppNav::Page::Talk},
            {QStringLiteral("4"), QStringLiteral("account"), AppNav::Page::Account},
        };
        for (const Key &key : keys) {
            // Start from elsewhere: the account view, or talk.
            nav->chooseSectionKey(key.key == QLatin1String("4") ? QStringLiteral("3") : QStringLiteral("4"));
            const AppNav::Page kindBefore = nav->pageKind();
            nav->chooseSectionKey(key.key);
            QCOMPARE(nav->section(), key.section);
            QCOMPARE(WindowSections::rawValue(nav->sectionKind()), key.section);
            // The home layout shows the account as a sheet over the place the person was on.
            const bool sheet = homeLayout && key.section == u"account";
            const AppNav::Page page = sheet ? kindBefore : key.kind;
            QCOMPARE(nav->accountSheet(), sheet);
            QCOMPARE(nav->pageKind(), page);
            QTRY_COMPARE(w.shownPage(), PageTable::name(page));
            QTRY_COMPARE(w.shows("accountSheet"), sheet);
            // Keys other than the four do nothing.
            nav->chooseSectionKey(QStringLiteral("5"));
            QCOMPARE(nav->pageKind(), page);
        }
    }

    // Choosing a row selects that row alone, whatever the rows' kinds: the
    // sidebars compare the navigation's kinds and ids, never words.
    void exactlyTheChosenRowIsSelected_data()
    {
        QTest::addColumn<bool>("homeLayout");
        QTest::newRow("tab layout") << false;
        QTest::newRow("home layout") << true;
    }
    void exactlyTheChosenRowIsSelected()
    {
        QFETCH(bool, homeLayout);
        ShellWindow w;
        start(w, homeLayout);
        ShellNav *nav = w.singleton<ShellNav>("ShellNav");
        struct Row
        {
            AppNav::Place kind;
            QString id, name;
        };
        const QString group = TeamSampleIds::kHarvest;
        const QList<Row> rows = homeLayout
            ? QList<Row>{{AppNav::Place::Home, {}, QStringLiteral("row_home")},
                         {AppNav::Place::Chief, {}, QStringLiteral("row_chief")},
                         {AppNav::Place::Goal, QStringLiteral("g-lisbon"), QStringLiteral("row_goal_g-lisbon")},
                         {AppNav::Place::Goal, QStringLiteral("g-launch"), QStringLiteral("row_goal_g-launch")},
                         {AppNav::Place::Group, group, QStringLiteral("groupRow_") + group}}
            : QList<Row>{{AppNav::Place::Section, QStringLiteral("today"), QStringLiteral("row_today")},
                         {AppNav::Place::Section, QStringLiteral("goals"), QStringLiteral("row_goals")},
                         {AppNav::Place::Section, QStringLiteral("talk"), QStringLiteral("row_talk")},
                         {AppNav::Place::Section, QStringLiteral("account"), QStringLiteral("row_account")},
                         {AppNav::Place::Group, group, QStringLiteral("groupRow_") + group}};
        QTRY_VERIFY(w.item(rows.last().name));
        for (const Row &chosen : rows) {
            nav->choose(chosen.kind, chosen.id);
            QCOMPARE(nav->selectionKind(), chosen.kind);
            QCOMPARE(nav->selectionId(), chosen.id);
            for (const Row &row : rows)
                QTRY_COMPARE_WITH_TIMEOUT(w.harness->property(row.name, "selected").toBool(), &row == &chosen, 2000);
        }
        // A goal or group without its id chooses nothing.
        nav->choose(AppNav::Place::Goal, {});
        nav->choose(AppNav::Place::Group, {});
        QCOMPARE(nav->selectionKind(), rows.last().kind);
        QCOMPARE(nav->selectionId(), group);
    }

    // A goal's page presents its own add-step and settings sheets, and only
    // its own: another goal's, or another kind of sheet with the same id,
    // comes over the window instead.
    void aGoalPresentsOnlyItsOwnSheets_data()
    {
        QTest::addColumn<HomeSheet>("sheet");
        QTest::addColumn<bool>("onTheGoal");
        const QString open = QStringLiteral("g-launch");
        const QString other = QStringLiteral("g-10k");
        QTest::newRow("its settings") << HomeSheet::goalSettings(open) << true;
        QTest::newRow("its new step") << HomeSheet::addStep(open) << true;
        QTest::newRow("another goal's settings") << HomeSheet::goalSettings(other) << false;
        QTest::newRow("another goal's new step") << HomeSheet::addStep(other) << false;
        QTest::newRow("wins") << HomeSheet::of(HomeSheet::Kind::Wins) << false;
        QTest::newRow("a reader named like it") << HomeSheet::readApprove(open) << false;
    }
    void aGoalPresentsOnlyItsOwnSheets()
    {
        QFETCH(HomeSheet, sheet);
        QFETCH(bool, onTheGoal);
        ShellWindow w;
        start(w, true);
        ShellNav *nav = w.singleton<ShellNav>("ShellNav");
        nav->choose(AppNav::Place::Goal, QStringLiteral("g-launch"));
        QCOMPARE(nav->pageKind(), AppNav::Page::Goal);
        QTRY_VERIFY(w.shows("goalSplit"));
        w.model().setSheet(sheet);
        QCOMPARE(w.model().sheetKind(), sheet.kind);
        QCOMPARE(nav->goalHostsSheet(), onTheGoal);
        QQuickItem *host = w.item("sheetHost");
        QCOMPARE(host->property("hosts").toBool(), !onTheGoal);
        const bool goalSheet = sheet.kind == HomeSheet::Kind::GoalSettings || sheet.kind == HomeSheet::Kind::AddStep;
        const QString name = sheet.kind == HomeSheet::Kind::AddStep ? QStringLiteral("addStepSheet")
                                                                    : QStringLiteral("goalSettingsSheet");
        QCOMPARE(host->property("wanted").toString(), onTheGoal ? QString() : sheet.id());
        // The goal's page presents them, as sheets of the window.
        QQuickItem *layer = w.item("goalSheetLayer");
        if (onTheGoal) {
            QTRY_VERIFY(ShellWindow::under(layer, name));
            QQuickItem *shown = ShellWindow::under(layer, name);
            QVERIFY(shown->isVisible());
            QVERIFY(!ShellWindow::under(w.item("goalSplit"), name));
            QVERIFY(sheetOfTheWindow(w, shown));
            // The pictures take the window under 900 wide and back, where the goal
            // is one page and then two again: its sheet is made again each time,
            // over the window still.
            w.pictures(QStringLiteral("goal-") + name);
            QTRY_VERIFY(w.shows("goalSplitWide"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTRY_VERIFY(ShellWindow::under(layer, name));
            shown = ShellWindow::under(layer, name);
            QVERIFY(sheetOfTheWindow(w, shown));
            // The finish view, a sheet over the settings sheet, is one of the window's too.
            if (sheet.kind == HomeSheet::Kind::GoalSettings) {
                shown->setProperty("finishing", true);
                QTRY_VERIFY(ShellWindow::under(shown, "goalFinishSheet"));
                QVERIFY(sheetOfTheWindow(w, ShellWindow::under(shown, "goalFinishSheet")));
                QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/goal-settings-finish-1120x800")));
            }
        } else {
            if (goalSheet) {
                QTRY_VERIFY(ShellWindow::under(host, name));
                QCOMPARE(ShellWindow::under(host, name)->property("goalId").toString(), sheet.payload);
            }
            QVERIFY(!ShellWindow::under(layer, name));
        }
        w.model().setSheet(std::nullopt);
        QVERIFY(!nav->goalHostsSheet());
        QTRY_VERIFY(!ShellWindow::under(layer, name));
    }

    // A goal sheet opened by the keyboard from the toolbar gives the keyboard
    // back there when it closes, though it stands outside the goal's page.
    void aGoalSheetGivesTheKeyboardBack()
    {
        ShellWindow w;
        start(w, true);
        w.singleton<ShellNav>("ShellNav")->choose(AppNav::Place::Goal, QStringLiteral("g-launch"));
        QTRY_VERIFY(w.shows("goalSettingsButton"));
        QQuickWindow *window = w.harness->window();
        QQuickItem *opener = w.item("goalSettingsButton");
        opener->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(ShellWindow::under(w.item("goalSheetLayer"), "goalSettingsSheet"));
        QQuickItem *shown = ShellWindow::under(w.item("goalSheetLayer"), "goalSettingsSheet");
        QTRY_VERIFY(KeyboardReach::within(window->activeFocusItem(), shown));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!w.model().sheet());
        QTRY_COMPARE(window->activeFocusItem(), opener);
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
        QTRY_COMPARE(w.shownIn(QStringLiteral("goalSummarySlot")), QStringLiteral("GoalSummary"));
        QCOMPARE(w.shownIn(QStringLiteral("goalConversationSlot")), QStringLiteral("GoalConversation"));
        // The summary takes 0.46 of the page, the divider 1 point.
        const QQuickItem *page = w.item("goalSplit");
        QCOMPARE(w.item("goalSummarySlot")->width(), qRound(page->width() * 0.46));
        QCOMPARE(w.item("goalDivider")->width(), 1.0);
        QVERIFY(w.harness->saveScreen(QStringLiteral("shell/goal-900")));
        // Its settings sit in the toolbar, never over the page's content.
        QVERIFY(w.shows("goalSettingsButton"));
        QVERIFY(w.click("goalSettingsButton"));
        QCOMPARE(w.model().sheet(), std::optional(HomeSheet::goalSettings(QStringLiteral("g-launch"))));
        w.model().setSheet(std::nullopt);

        w.resize(899, 700);
        QTRY_VERIFY(w.shows("goalWhole"));
        QVERIFY(!w.shows("goalSplitWide"));
        QTRY_COMPARE(w.shownIn(QStringLiteral("goalWhole")), QStringLiteral("GoalPage"));
        // The halves are let go below 900.
        QCOMPARE(w.item("goalSummarySlot")->property("pageItem").value<QQuickItem *>(), nullptr);
        QVERIFY(w.harness->saveScreen(QStringLiteral("shell/goal-899")));

        // A goal that is not open goes to the destination page.
        w.model().setRoute(WindowPlaces::path(WindowPlace::goal(QStringLiteral("g-closed"))));
        QTRY_VERIFY(w.shows("goalDestinationSlot"));
        QCOMPARE(w.text("windowTitle"), QStringLiteral("Goal"));
        QVERIFY(!w.shows("goalSettingsButton"));
        QTRY_COMPARE(w.shownIn(QStringLiteral("goalDestinationSlot")),
                     PageTable::name(AppNav::Page::GoalDestination));
    }

    // A sidebar row hovered, one selected and one reached by the keyboard (the
    // window's ring on it), light and dark, at text size 1 and the largest.
    void sidebarRowsHoveredSelectedAndReached()
    {
        ShellWindow w;
        start(w, true);
        w.resize(1120, 800);
        QQuickWindow *window = w.harness->window();
        for (const qreal scale : {1.0, TextScale::steps.back()}) {
            w.model().display()->setTextScale(scale);
            QTRY_COMPARE(w.calm()->textScale(), scale);
            // The goal rows are made again at a new size.
            QTest::qWait(400);
            QPointer<QQuickItem> hovered = w.item("row_goal_g-launch");
            QVERIFY(hovered);
            const QPointF middle(hovered->width() / 2, hovered->height() / 2);
            QTest::mouseMove(window, hovered->mapToScene(middle).toPoint());
            QTRY_VERIFY(hovered && hovered->property("hovered").toBool());
            QVERIFY(!hovered->property("selected").toBool());
            QVERIFY(w.harness->property("row_home", "selected").toBool());
            // The hovered row's fill shows, and lighter than the chosen row's.
            {
                const QImage shot = window->grabWindow();
                const auto inkAt = [&](const char *name) {
                    QQuickItem *row = w.item(name);
                    const QPoint at = row->mapToScene(QPointF(3, row->height() / 2)).toPoint();
                    const QColor c = shot.pixelColor(at);
                    return c.red() + c.green() + c.blue();
                };
                const int plain = inkAt("row_goal_g-lisbon");
                const int hover = std::abs(inkAt("row_goal_g-launch") - plain);
                const int chosen = std::abs(inkAt("row_home") - plain);
                QVERIFY2(hover > 0 && hover < chosen, qPrintable(QStringLiteral("hovered %1, chosen %2").arg(hover).arg(chosen)));
            }
            QPointer<QQuickItem> reached = w.item("row_chief");
            reached->forceActiveFocus(Qt::TabFocusReason);
            QTRY_COMPARE(window->activeFocusItem(), reached.data());
            QVERIFY(reached->property("visualFocus").toBool());
            // The ring fades in.
            QTest::qWait(400);
            QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/sidebar-rows-")
                                                + (scale == 1.0 ? QStringLiteral("text1") : QStringLiteral("largest"))));
        }
    }

    // The goal's split is made as the first goal opens, in that turn, with the
    // goal and the window's width as its first values: no destination page (an
    // empty id) or one-column page (no width) is made on the way, not even one
    // let go again at once (it would still be waiting for its deletion here).
    void theGoalSplitIsMadeWithItsFirstGoal()
    {
        ShellWindow w;
        start(w, true);
        w.resize(1120, 800);
        ShellNav *nav = w.singleton<ShellNav>("ShellNav");
        auto *slot = qobject_cast<QQuickItem *>(w.item("goalSlot"));
        QVERIFY(slot);
        QVERIFY(!w.item("goalSplit"));
        nav->choose(AppNav::Place::Goal, QStringLiteral("g-launch"));
        // No turn of the event loop in between.
        QQuickItem *split = w.item("goalSplit");
        QVERIFY(split);
        QCOMPARE(split->property("goalId").toString(), QStringLiteral("g-launch"));
        QCOMPARE(split->property("windowWidth").toReal(), qreal(slot->property("windowWidth").toReal()));
        QVERIFY(split->property("wide").toBool());
        const QStringList wrong{PageTable::name(AppNav::Page::GoalDestination), PageTable::name(AppNav::Page::Goal)};
        const QList<QObject *> made = slot->findChildren<QObject *>();
        for (const QObject *object : made)
            QVERIFY2(!wrong.contains(ShellWindow::typeName(object)), qPrintable(ShellWindow::typeName(object)));
        QCOMPARE(w.shownIn(QStringLiteral("goalSummarySlot")), QStringLiteral("GoalSummary"));
    }

    // A place is titled by its name: a group by the group's, a finished goal
    // by its own title; an id nobody knows by what it is.
    void placesAreTitledByTheirNames()
    {
        ShellWindow w;
        start(w, true);
        ShellNav *nav = w.singleton<ShellNav>("ShellNav");
        QTRY_VERIFY(!w.model().groups()->groups().isEmpty());
        const TeamGroup group = w.model().groups()->groups().constFirst();
        nav->choose(AppNav::Place::Group, group.id);
        QTRY_COMPARE(w.shownPage(), QStringLiteral("GroupPage"));
        QCOMPARE(w.text("windowTitle"), group.name);
        nav->choose(AppNav::Place::Group, QStringLiteral("g-unknown"));
        QCOMPARE(w.text("windowTitle"), QStringLiteral("Group"));

        nav->choose(AppNav::Place::Goal, QStringLiteral("g-spanish"));
        QTRY_VERIFY(w.shows("goalDestinationSlot"));
        QCOMPARE(w.text("windowTitle"), QStringLiteral("Finish the Spanish A2 course"));
        QVERIFY(!w.shows("goalSettingsButton"));
    }

    // The sheets the model names come over the window; closing one clears the
    // model's sheet, and a sheet replaced by the model does not clear the new one.
    void sheetsComeOverTheWindow()
    {
        ShellWindow w;
        start(w, true);
        const QString draft = w.model().approvals()->value()->items.first().id;
        QObject *host = w.item("sheetHost");
        QVERIFY(host);
        const auto presented = [&] { return ShellWindow::typeName(presentedSheet(w)); };

        // Read and approve one draft: a popup told which draft.
        w.model().setSheet(HomeSheet::readApprove(draft));
        QTRY_COMPARE(presented(), QStringLiteral("ReadApproveSheet"));
        QCOMPARE(presentedSheet(w)->property("pid").toString(), draft);
        QTRY_VERIFY(presentedSheet(w)->property("opened").toBool());
        w.pictures(QStringLiteral("sheet-read"));
        // The model moves on to the waiting drafts: the first goes, the new one stays.
        QPointer<QObject> first = presentedSheet(w);
        w.model().setSheet(HomeSheet::of(HomeSheet::Kind::Waiting));
        QTRY_COMPARE(presented(), QStringLiteral("WaitingSheet"));
        QTRY_VERIFY(!first);
        QCOMPARE(sheetId(w), QStringLiteral("waiting"));
        QTRY_VERIFY(presentedSheet(w)->property("opened").toBool());
        w.pictures(QStringLiteral("sheet-waiting"));
        // Its Close closes it, and the model's sheet with it.
        QVERIFY(w.click("waitingSheetClose"));
        QTRY_COMPARE(sheetId(w), QString());
        QTRY_COMPARE(presentedSheet(w), nullptr);

        // What it learned: a page on a panel, closed by its own Done.
        w.model().setSheet(HomeSheet::of(HomeSheet::Kind::Learned));
        QTRY_COMPARE(presented(), QStringLiteral("LearnedPage"));
        QVERIFY(w.shows("sheetPanel"));
        // At the size the account page gives the page, as far as the window allows.
        QCOMPARE(w.item("sheetPanel")->width(), std::min(680.0, w.item("sheetHost")->width() - 40));
        QCOMPARE(w.item("sheetPanel")->height(), std::min(760.0, w.item("sheetHost")->height() - 40));
        w.pictures(QStringLiteral("sheet-learned"));
        QVERIFY(w.click("learningDone"));
        QTRY_COMPARE(sheetId(w), QString());
        QVERIFY(!w.shows("sheetPanel"));

        // A step for a goal while its page is not shown: the window hosts it.
        w.model().setSheet(HomeSheet::addStep(QStringLiteral("g-launch")));
        QTRY_COMPARE(presented(), QStringLiteral("AddStepSheet"));
        QCOMPARE(presentedSheet(w)->property("goalId").toString(), QStringLiteral("g-launch"));
        QVERIFY(w.click("sheetClose"));
        QTRY_COMPARE(sheetId(w), QString());
        // On the goal's own page the page hosts it; the window leaves it alone.
        QVERIFY(w.click("row_goal_g-launch"));
        QTRY_COMPARE(w.shownIn(QStringLiteral("goalSummarySlot")), QStringLiteral("GoalSummary"));
        w.model().setSheet(HomeSheet::addStep(QStringLiteral("g-launch")));
        QTRY_VERIFY(w.shows("addStepSheet"));
        QCOMPARE(presentedSheet(w), nullptr);
        QVERIFY(!w.shows("sheetPanel"));
        w.model().setSheet(std::nullopt);

        // The goal sheets the window hosts by their kind.
        for (const auto &[kind, name] : {std::pair(HomeSheet::Kind::NewGoal, QStringLiteral("NewGoalSheet")),
                                         std::pair(HomeSheet::Kind::Wins, QStringLiteral("WinsSheet"))}) {
            w.model().setSheet(HomeSheet::of(kind));
            QTRY_COMPARE(host->property("shownKind").toInt(), int(kind));
            QTRY_COMPARE(presented(), name);
        }
        w.model().setSheet(std::nullopt);
    }

    // "New group" in the sidebar opens the create-group sheet over the
    // window; Escape closes it, and a made group opens on its page.
    void newGroupOpensTheCreateSheetAndLandsOnTheGroup_data()
    {
        QTest::addColumn<bool>("homeLayout");
        QTest::newRow("tab layout") << false;
        QTest::newRow("home layout") << true;
    }
    void newGroupOpensTheCreateSheetAndLandsOnTheGroup()
    {
        QFETCH(bool, homeLayout);
        ShellWindow w;
        w.f.defaults->setValue(GroupPageState::rulesSeenKey, true);
        start(w, homeLayout);
        GroupsModel *groups = w.model().groups();
        QQuickItem *chrome = w.item("groupsChrome");
        QQuickItem *newGroup = w.item("groupsNewGroup");
        QVERIFY(chrome && newGroup);
        QTRY_VERIFY(newGroup->isVisible());
        const auto sheet = [&] { return ShellWindow::under(chrome, QStringLiteral("createGroupSheet")); };
        QVERIFY(!sheet());

        // Escape is Cancel while nothing is made. Opened from the keyboard,
        // the sheet gives it back to "New group" as it goes.
        ShellWindow::reveal(newGroup);
        newGroup->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(w.harness->window(), Qt::Key_Space);
        QVERIFY(groups->showCreate());
        QTRY_VERIFY(sheet() && sheet()->isVisible());
        QQuickItem *name = ShellWindow::under(sheet(), QStringLiteral("createNameInput"));
        QTRY_VERIFY(name && name->hasActiveFocus());
        QTest::keyClick(w.harness->window(), Qt::Key_Escape);
        QTRY_VERIFY(!groups->showCreate());
        QTRY_VERIFY(!sheet());
        QTRY_COMPARE(w.harness->window()->activeFocusItem(), newGroup);

        QVERIFY(press(w, newGroup));
        QTRY_VERIFY(sheet() && sheet()->isVisible());
        QObject *form = sheet()->property("createForm").value<QObject *>();
        QVERIFY(form);
        form->setProperty("name", QStringLiteral("Window Club"));
        // The sheet covers the window and its panel is centred in it.
        const QQuickItem *panel = ShellWindow::under(sheet(), QStringLiteral("createGroupSheetPanel"));
        QCOMPARE(sheet()->width(), qreal(w.harness->window()->width()));
        QCOMPARE(panel->mapToScene(QPointF(panel->width() / 2, 0)).x(), w.harness->window()->width() / 2.0);
        if (homeLayout)
            w.pictures(QStringLiteral("create-group"));
        QVERIFY(press(w, ShellWindow::under(sheet(), QStringLiteral("createGo"))));
        QTRY_VERIFY(!groups->showCreate());
        QTRY_VERIFY(!sheet());
        const QString id = groups->selectedIdText();
        QVERIFY(!id.isEmpty());
        QCOMPARE(groups->group(id)->name, QStringLiteral("Window Club"));
        QTRY_COMPARE(w.shownPage(), QStringLiteral("GroupPage"));
        const auto *page = w.item("detailPage")->property("pageItem").value<QQuickItem *>();
        QCOMPARE(page->property("groupId").toString(), id);
        QCOMPARE(w.model().legacyGroupOpen().has_value(), !homeLayout);
        QTRY_VERIFY(w.harness->property(QStringLiteral("groupRow_") + id, "selected").toBool());
        if (homeLayout)
            w.pictures(QStringLiteral("group-made"));
    }

    // Account opens from every place the window shows (a sheet over it in the
    // home layout, the detail pane's page in the tab layout), without a warning on the way (a QML warning fails the
    // test).
    void accountOpensFromEveryPlace_data()
    {
        QTest::addColumn<bool>("homeLayout");
        QTest::addColumn<QString>("from");
        QTest::newRow("home") << true << "row_home";
        QTest::newRow("a goal") << true << "row_goal_g-launch";
        QTest::newRow("a group") << true << QString(QStringLiteral("groupRow_") + TeamSampleIds::kHarvest);
        QTest::newRow("a group, tab layout") << false << QString(QStringLiteral("groupRow_") + TeamSampleIds::kHarvest);
    }
    void accountOpensFromEveryPlace()
    {
        QFETCH(bool, homeLayout);
        QFETCH(QString, from);
        ShellWindow w;
        w.f.defaults->setValue(GroupPageState::rulesSeenKey, true);
        start(w, homeLayout);
        QTRY_VERIFY(w.shows(from));
        QVERIFY(w.click(from));
        if (from.startsWith(QLatin1String("groupRow_"))) {
            QTRY_COMPARE(w.shownPage(), QStringLiteral("GroupPage"));
            QTRY_COMPARE(
                w.item("detailPage")->property("pageItem").value<QQuickItem *>()->property("groupId").toString(),
                TeamSampleIds::kHarvest);
        }
        QVERIFY(w.click(homeLayout ? QStringLiteral("accountButton") : QStringLiteral("row_account")));
        QTRY_VERIFY(w.model().showAccount());
        if (homeLayout) {
            // A sheet over the place it was opened from.
            QTRY_VERIFY(w.shows("accountSheet"));
            QTRY_VERIFY(w.item("accountSheet")->findChild<QQuickItem *>(QStringLiteral("accountPage")));
        } else {
            QTRY_COMPARE(w.shownPage(), QStringLiteral("AccountPage"));
            QVERIFY(!w.shows("goalSplit"));
        }
    }

    // Each page of the panel, opened from its row of the account sheet by the
    // keyboard, closes on Escape as every sheet does: the account sheet stays,
    // and the row that opened the page has the keyboard again.
    // The sheet host's panel and dim are made as the first page comes on the
    // panel, in that turn, and before the page is put on it: the page goes
    // straight into the panel's body.
    void thePanelIsMadeWithItsFirstPage()
    {
        ShellWindow w;
        start(w, true);
        QQuickItem *host = w.item("sheetHost");
        QVERIFY(!ShellWindow::under(host, QStringLiteral("sheetPanel")));
        w.model().setSheet(HomeSheet::of(HomeSheet::Kind::Learned));
        // No turn of the event loop in between.
        QQuickItem *panel = ShellWindow::under(host, QStringLiteral("sheetPanel"));
        QVERIFY(panel);
        auto *page = host->property("panelPage").value<QQuickItem *>();
        QVERIFY(page);
        QCOMPARE(ShellWindow::typeName(page), QStringLiteral("LearnedPage"));
        QVERIFY(page->parentItem());
        QCOMPARE(page->parentItem(), host->property("panelBody").value<QQuickItem *>());
        QCOMPARE(ShellWindow::under(panel, page->objectName()), page);
        QVERIFY(panel->isVisible());
    }

    void panelPagesCloseOnEscape_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("page");
        QTest::newRow("what it learned") << QStringLiteral("learnedRow") << QStringLiteral("learnedPage");
        QTest::newRow("rules") << QStringLiteral("rulesRow") << QStringLiteral("rulesPage");
        QTest::newRow("skills") << QStringLiteral("taughtRow") << QStringLiteral("taughtSkillsPage");
        QTest::newRow("trust") << QStringLiteral("trustRow") << QStringLiteral("trustPage");
    }
    void panelPagesCloseOnEscape()
    {
        QFETCH(QString, row);
        QFETCH(QString, page);
        ShellWindow w;
        start(w, true);
        QQuickWindow *window = w.harness->window();
        QVERIFY(w.click("accountButton"));
        QTRY_VERIFY(w.shows("accountSheet"));
        QTRY_VERIFY(w.shows(row));
        QQuickItem *opener = w.item(row);
        ShellWindow::reveal(opener);
        opener->forceActiveFocus(Qt::TabFocusReason);
        QTRY_COMPARE(window->activeFocusItem(), opener);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(w.shows(page));
        QVERIFY(w.shows("sheetPanel"));
        QTRY_VERIFY(KeyboardReach::within(window->activeFocusItem(), w.item("sheetPanel")));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!w.model().sheet());
        QTRY_VERIFY(!w.shows("sheetPanel"));
        QVERIFY(w.model().showAccount());
        QVERIFY(w.shows("accountSheet"));
        QTRY_COMPARE(window->activeFocusItem(), w.item(row));
    }

    void connectAppsSheetShowsItsPage()
    {
        ShellWindow w;
        start(w, true);
        // Made when first asked for, in that turn.
        QVERIFY(!w.harness->find(QStringLiteral("connectAppsSheet")));
        w.model().learning()->openConnectApps();
        QObject *sheet = w.harness->find(QStringLiteral("connectAppsSheet"));
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTRY_COMPARE(w.shownIn(QStringLiteral("connectAppsPageHost")), QStringLiteral("ConnectAppsPage"));
        w.pictures(QStringLiteral("connect-apps"));
        // A screen reader hears the sheet by its title.
        QCOMPARE(KeyboardReach::dialogName(w.item("connectDone")), QStringLiteral("Connect your apps"));
        QVERIFY(w.click("connectDone"));
        QTRY_VERIFY(!w.model().learning()->showConnectApps());
        QTRY_VERIFY(!sheet->property("visible").toBool());
    }

    // Each page the window moves to is read out by its title; the first
    // after the sign-in and the account's sheet are not.
    void aNewPageIsReadOut()
    {
        ShellWindow w;
        start(w, true);
        QTRY_COMPARE(w.shownPage(), QStringLiteral("HomePage"));
        const int before = Announcer::instance()->serial();
        QTRY_VERIFY(w.shows("row_goal_g-launch"));
        QVERIFY(w.click("row_goal_g-launch"));
        QTRY_COMPARE(Announcer::instance()->text(), w.model().crewGoal(QStringLiteral("g-launch"))->title);
        QCOMPARE(Announcer::instance()->serial(), before + 1);
        QVERIFY(w.click("row_chief"));
        QTRY_COMPARE(w.shownPage(), QStringLiteral("ChiefPage"));
        QCOMPARE(Announcer::instance()->text(), w.text("windowTitle"));
        QCOMPARE(Announcer::instance()->serial(), before + 2);
        QVERIFY(w.click("row_home"));
        QTRY_COMPARE(Announcer::instance()->text(), QStringLiteral("Home"));
        w.model().setShowAccount(true);
        QTRY_VERIFY(w.shows("accountSheet"));
        w.model().setShowAccount(false);
        QTRY_VERIFY(!w.item("accountSheet"));
        QCOMPARE(Announcer::instance()->serial(), before + 3);
    }

    // The account's own sheets by the keyboard. The delete sheet is a dialog
    // of its own that keeps Tab, is read out as it comes and goes alone by
    // Escape, back to its button; an account closed under it drops it. The
    // connect sheet gives the keyboard back to the row that opened it.
    void theAccountsSheetsKeepTheKeyboard()
    {
        ShellWindow w;
        start(w, true);
        QQuickWindow *window = w.harness->window();
        const auto openAccount = [&] {
            w.item("accountButton")->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(window, Qt::Key_Space);
            QTRY_VERIFY(w.shows("accountSheet"));
            QTRY_VERIFY(KeyboardReach::within(window->activeFocusItem(), w.item("accountSheet")));
        };
        openAccount();
        QQuickItem *deleteButton = w.item("deleteAccount");
        QVERIFY(KeyboardReach::tabTo(window, deleteButton));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(w.shows("deleteAccountSheet"));
        QQuickItem *panel = w.item("deleteAccountPanel");
        QTRY_VERIFY(KeyboardReach::within(window->activeFocusItem(), panel));
        QCOMPARE(KeyboardReach::dialogName(window->activeFocusItem()), QStringLiteral("Delete my account"));
        QCOMPARE(Announcer::instance()->text(), AccountDeletionModel::warning());
        QVERIFY(KeyboardReach::tabStaysWithin(window, panel, 4));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!w.shows("deleteAccountSheet"));
        QVERIFY(w.model().showAccount());
        QVERIFY(!w.model().account()->deletion());
        QCOMPARE(window->activeFocusItem(), deleteButton);

        // The account goes while the delete sheet is up: it opens again without it.
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(w.shows("deleteAccountSheet"));
        w.model().setShowAccount(false);
        QTRY_VERIFY(!w.item("accountSheet"));
        openAccount();
        QVERIFY(!w.shows("deleteAccountSheet"));
        QVERIFY(!w.model().account()->deletion());

        QQuickItem *apps = w.item("appsRow");
        QVERIFY(KeyboardReach::tabTo(window, apps));
        QTest::keyClick(window, Qt::Key_Space);
        QObject *connect = w.harness->find(QStringLiteral("connectAppsSheet"));
        QTRY_VERIFY(connect->property("opened").toBool());
        QTRY_VERIFY(w.shows("connectDone"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!connect->property("visible").toBool());
        QTRY_COMPARE(window->activeFocusItem(), apps);
        QVERIFY(w.model().showAccount());
    }
};

VEZARU_TEST_GUI_MAIN(TestWindowShell)
#include "tst_windowshell.moc"
