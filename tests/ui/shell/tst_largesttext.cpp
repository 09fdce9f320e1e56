/*
 * Two windows, one in the home layout and one in the web layout, are built once with the text size
 * set to its last step, and the tests drive them in turn. A test brings its shared window to a
 * known state (sheets closed, size set), opens a place through the navigation or the model, waits
 * until the scene reports it, and then measures the items drawn. The windows live through the
 * whole run, so whatever one test leaves open is there for the next, which is why the tests start
 * by closing things. Most tests also save light and dark pictures of what they measured.
 */
#include "ShellTestKit.h"
#include "TestMain.h"
#include "app/common/DisplaySettings.h"
#include "app/learning/LearningArea.h"
#include "app/nav/ShellNav.h"
#include "base/TextScale.h"
#include "groups/GroupPageState.h"
#include "groups/GroupsModel.h"

#include <QFontMetricsF>
#include <QtQuickTest/quicktest.h>

// Every page and sheet of the window at the largest text size: no text is
// cut (elided, wider or lower than its box, out at the side of what clips it
// or past the window's edge), and the sidebar's foot stays below its list.
// One window a layout walks all its places, so the walk costs about one
// page test, not a second run of every test.
class TestLargestText : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellWindow> m_home;
    // Both windows are made in initTestCase() and kept until cleanupTestCase(). Qt Test runs no
    // test function when initTestCase() fails, so the tests use them without a null check.
    std::unique_ptr<ShellWindow> m_tabs;

    // The order matters: the platform is set before rebuild(), and the defaults, sign-in and text
    // size are applied to the rebuilt fixture before load(). The result also tells whether the
    // layout asked for is the one that came up, so a window in the wrong layout fails here and not
    // in some later row.
    static bool open(std::unique_ptr<ShellWindow> &w, bool homeLayout)
    {
        w = std::make_unique<ShellWindow>();
        if (!homeLayout) {
            w->f.platform = QStringLiteral("web");
            w->f.rebuild();
        }
        w->f.defaults->setValue(GroupPageState::rulesSeenKey, true);
        w->f.signIn();
        w->model().display()->setTextScale(TextScale::steps.back());
        return w->load() && w->model().homeAvailable() == homeLayout;
    }
    // Hands out a reference to the shared window, not a fresh one: size, open sheets and scroll
    // position carry over from the test before.
    ShellWindow &window(bool homeLayout) { return homeLayout ? *m_home : *m_tabs; }

    // What is cut in the window now, once every fold and fade has come to rest.
    static QStringList cutNow(ShellWindow &w)
    {
        // A fixed wait, because texts measured halfway through a fold or fade would be reported
        // with sizes they don't keep.
        QTest::qWait(400);
        // A frame that fails to draw is returned as an entry of the list, so callers that only ask
        // for an empty list fail too instead of passing on nothing measured.
        if (!w.harness->drawFrame())
            return {QStringLiteral("no frame drawn")};
        // The limit passed is one pixel more than the window's width, 1121 for a window of 1120.
        QStringList cut = QmlHarness::clippedTexts(w.harness->window()->contentItem(), w.harness->window()->width() + 1);
        // A sidebar row's title takes two lines at most and ends in "…" after
        // them; the row is read whole, and its page has the whole title.
        cut.removeIf([](const QString &line) { return line.endsWith(QLatin1String("(sidebarRowTitle): elided")); });
        return cut;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(open(m_home, true));
        QVERIFY(open(m_tabs, false));
        // open() set the size through the model's display settings; this reads it back from
        // calm(), so the tests can't pass at an ordinary size because the setting never arrived.
        QCOMPARE(m_home->calm()->textScale(), TextScale::steps.back());
    }
    void cleanupTestCase()
    {
        // The windows are torn down here, while the test run is still going, and not later with
        // the test object.
        m_home.reset();
        m_tabs.reset();
    }

    // A place is either a bare word or a prefix and an argument: "sheet:wins", "goal:g-launch",
    // "section:today". The section rows belong to the web layout, the others to the home layout.
    // The row's name also becomes the name of its picture, so it has to be unique.
    void nothingIsCut_data()
    {
        QTest::addColumn<bool>("homeLayout");
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("width");
        const QList<std::tuple<const char *, bool, const char *, int>> rows{
            {"home", true, "home", 1120},
            {"home narrow", true, "home", 820},
            {"chief", true, "chief", 1120},
            {"goal split", true, "goal:g-launch", 1120},
            {"goal whole", true, "goal:g-launch", 820},
            {"trip split", true, "goal:g-lisbon", 1120},
            {"run whole", true, "goal:g-10k", 820},
            {"group", true, "group", 1120},
            {"account", true, "account", 1120},
            {"wins", true, "sheet:wins", 1120},
            {"waiting", true, "sheet:waiting", 1120},
            {"read", true, "sheet:read", 1120},
            {"learned", true, "sheet:learned", 1120},
            {"rules", true, "sheet:rules", 1120},
            {"trust", true, "sheet:trust", 1120},
            {"taught", true, "sheet:taught", 1120},
            {"connect apps", true, "connect", 1120},
            {"today", false, "section:today", 1120},
            {"today narrow", false, "section:today", 820},
            {"goals", false, "section:goals", 1120},
            {"talk", false, "section:talk", 1120},
            {"tab account", false, "section:account", 1120},
        };
        // The values must follow the order and the types of the columns above, hence the
        // conversion of the place to QString.
        for (const auto &[name, home, place, width] : rows)
            QTest::newRow(name) << home << QString::fromLatin1(place) << width;
    }
    void nothingIsCut()
    {
        QFETCH(bool, homeLayout);
        QFETCH(QString, place);
        QFETCH(int, width);
        ShellWindow &w = window(homeLayout);
        ShellNav *nav = w.singleton<ShellNav>("ShellNav");
        // Rows share a window, so the sheet, the account and the connect-apps sheet of the row
        // before are closed first; otherwise they would cover the place being measured.
        w.model().setSheet(std::nullopt);
        w.model().setShowAccount(false);
        if (w.model().learning()->showConnectApps())
            w.model().learning()->markConnectSeen();
        // Only the width varies between rows: 1120 or 820, with the height fixed at 800.
        w.resize(width, 800);
        // Each branch opens its place and, where the place arrives later than the call, polls
        // until the scene shows it. The final branch takes the bare words: "chief" goes to Chief,
        // anything else to Home.
        if (place.startsWith(QLatin1String("sheet:"))) {
            nav->choose(AppNav::Place::Home);
            const QString kind = place.mid(6);
            // A kind that isn't in this table would get the enum's default value from value(), so
            // a new sheet row needs an entry here as well.
            static const QHash<QString, HomeSheet::Kind> kinds{
                {QStringLiteral("wins"), HomeSheet::Kind::Wins},       {QStringLiteral("waiting"), HomeSheet::Kind::Waiting},
                {QStringLiteral("learned"), HomeSheet::Kind::Learned}, {QStringLiteral("rules"), HomeSheet::Kind::Rules},
                {QStringLiteral("trust"), HomeSheet::Kind::Trust},     {QStringLiteral("taught"), HomeSheet::Kind::Taught}};
            // This sheet is built for one particular approval, not from a kind alone, so it takes
            // the id of the first one. The fixture must therefore hold at least one approval.
            if (kind == QLatin1String("read"))
                w.model().setSheet(HomeSheet::readApprove(w.model().approvals()->value()->items.first().id));
            else
                w.model().setSheet(HomeSheet::of(kinds.value(kind)));
            // The sheet is set in the model and shown by the scene afterwards, so the host's own
            // property is polled. Without the wait the page underneath could be measured instead.
            QTRY_VERIFY(w.item("sheetHost")->property("shownKind").toInt() != int(AppNav::Sheet::None));
        } else if (place == QLatin1String("connect")) {
            w.model().learning()->openConnectApps();
            QTRY_VERIFY(w.harness->property(QStringLiteral("connectAppsSheet"), "opened").toBool());
        } else if (place == QLatin1String("account")) {
            // The home layout's account is a sheet over the place it was opened on.
            nav->showAccount();
            QTRY_VERIFY(w.shows("accountSheet"));
            // The sheet being shown isn't enough: its page must exist inside it, or there would be
            // no account texts to measure.
            QTRY_VERIFY(w.harness->item(QStringLiteral("accountSheet"))->findChild<QQuickItem *>(QStringLiteral("accountPage")));
        } else if (place == QLatin1String("group")) {
            const QList<TeamGroup> groups = w.model().groups()->groups();
            QVERIFY(!groups.isEmpty());
            // The group's id comes from the model, so the row doesn't depend on a fixed name; the
            // check before it keeps first() off an empty list.
            nav->choose(AppNav::Place::Group, groups.first().id);
            QTRY_COMPARE(w.shownPage(), QStringLiteral("GroupPage"));
        } else if (place.startsWith(QLatin1String("section:"))) {
            nav->chooseSection(place.mid(8));
        } else if (place.startsWith(QLatin1String("goal:"))) {
            nav->choose(AppNav::Place::Goal, place.mid(5));
        } else {
            nav->choose(place == QLatin1String("chief") ? AppNav::Place::Chief : AppNav::Place::Home);
        }
        QTRY_VERIFY(w.harness->drawFrame());
        // The cuts are collected first but judged last, so a failing row still leaves its pictures
        // behind.
        const QStringList cut = cutNow(w);
        // Spaces become hyphens: the row "home narrow" is saved as "largest/home-narrow".
        const QString name = QStringLiteral("largest/%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        QVERIFY(w.harness->saveLightAndDark(name));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // The menus open whole: no title is cut beside its shortcut.
    void theMenusAreWhole()
    {
        ShellWindow &w = window(true);
        w.resize(1120, 800);
        for (const QString &name : {QStringLiteral("appMenu"), QStringLiteral("editMenu"), QStringLiteral("viewMenu"),
                                    QStringLiteral("goMenu")}) {
            // Menus are popups, not items, so they are looked up as plain objects and driven by
            // method and property names.
            QObject *menu = w.harness->find(name);
            QVERIFY2(menu, qPrintable(name));
            QMetaObject::invokeMethod(menu, "open");
            QTRY_VERIFY(menu->property("opened").toBool());
            const QStringList cut = cutNow(w);
            QVERIFY(w.harness->saveLightAndDark(QStringLiteral("largest/menu-") + name));
            // The menu is closed before the verdict, so a cut title doesn't leave it open over the
            // next menu or test.
            QMetaObject::invokeMethod(menu, "close");
            QTRY_VERIFY(!menu->property("visible").toBool());
            QVERIFY2(cut.isEmpty(), qPrintable(name + u'\n' + cut.join(u'\n')));
        }
    }

    // The sidebar at the largest size: a goal's title takes two lines at
    // most beside a face that grew with it; a group's name breaks between
    // its words, never inside one.
    void theSidebarRowsAtTheLargestSize()
    {
        ShellWindow &w = window(true);
        w.model().setSheet(std::nullopt);
        if (w.model().learning()->showConnectApps())
            w.model().learning()->markConnectSeen();
        // Marking the sheet as seen only starts its closing; "visible" turns false when it is
        // really gone.
        QTRY_VERIFY(!w.harness->property(QStringLiteral("connectAppsSheet"), "visible").toBool());
        w.resize(1120, 800);
        w.singleton<ShellNav>("ShellNav")->choose(AppNav::Place::Home);
        QTRY_VERIFY(!w.model().groups()->groups().isEmpty());
        QVERIFY(w.harness->drawFrame());
        const qreal scale = TextScale::steps.back();
        // Finds a row's text item by its full words, since a row may hold several texts. The class
        // is compared by name because QQuickText is private to Qt. An elided or wrapped text still
        // matches, as its "text" property keeps the whole string.
        const auto titleOf = [](QQuickItem *row, const QString &words) -> QQuickItem * {
            for (QQuickItem *text : row->findChildren<QQuickItem *>())
                if (text->inherits("QQuickText") && text->property("text").toString() == words)
                    return text;
            return nullptr;
        };
        for (const QString &goal : {QStringLiteral("g-launch"), QStringLiteral("g-lisbon"), QStringLiteral("g-10k")}) {
            QQuickItem *row = w.item(QStringLiteral("row_goal_") + goal);
            QVERIFY2(row, qPrintable(goal));
            QQuickItem *title = titleOf(row, w.model().crewGoal(goal)->title);
            QVERIFY(title);
            QVERIFY2(title->property("lineCount").toInt() <= 2, qPrintable(goal));
            QQuickItem *face = nullptr;
            for (QQuickItem *child : row->findChildren<QQuickItem *>())
                if (child->inherits("CompactFace"))
                    face = child;
            QVERIFY(face);
            // The face's base size of 24 must grow with the text, less half a pixel for rounding:
            // at a scale of 2 the least size allowed would be 47.5.
            QVERIFY2(face->property("size").toReal() >= 24 * scale - 0.5, qPrintable(goal));
        }
        for (const TeamGroup &group : w.model().groups()->groups()) {
            QQuickItem *row = w.item(QStringLiteral("groupRow_") + group.id);
            QVERIFY2(row, qPrintable(group.id));
            QQuickItem *name = titleOf(row, group.name);
            QVERIFY(name);
            // The metrics come from the font the item really uses, so the enlarged size is already
            // in them.
            const QFontMetricsF metrics(name->property("font").value<QFont>());
            // A line can only break between words if the widest word fits alone. A word of 80
            // pixels in a name 75 wide would have to be split or cut, and fails here.
            for (const QString &word : group.name.split(u' ', Qt::SkipEmptyParts))
                QVERIFY2(metrics.horizontalAdvance(word) <= name->width(),
                         qPrintable(QStringLiteral("“%1” of “%2” is wider than its line").arg(word, group.name)));
        }
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("largest/sidebar-rows")));
    }

    // The sidebar's foot (update notice, whose assistant, status) stays below
    // the list of goals and groups, which scrolls above it.
    void theSidebarFootStaysBelowItsList()
    {
        ShellWindow &w = window(true);
        // Not under the connect-apps sheet an earlier row may have left open.
        w.model().setSheet(std::nullopt);
        if (w.model().learning()->showConnectApps())
            w.model().learning()->markConnectSeen();
        QTRY_VERIFY(!w.harness->property(QStringLiteral("connectAppsSheet"), "visible").toBool());
        // Small enough that the list has more rows than it can show, which the fade below depends
        // on and which is checked further down.
        w.resize(820, 580);
        w.singleton<ShellNav>("ShellNav")->choose(AppNav::Place::Home);
        QVERIFY(w.harness->drawFrame());
        QQuickItem *foot = w.item("sidebarFooter");
        QQuickItem *list = w.item("sidebarList");
        QVERIFY(foot && list);
        // Both edges are mapped to scene coordinates, because list and foot needn't share a
        // parent. Half a pixel of overlap is allowed: a list ending at 400.3 over a foot starting
        // at 400 passes, one ending at 400.6 fails.
        const qreal listBottom = list->mapToScene(QPointF(0, list->height())).y();
        const qreal footTop = foot->mapToScene(QPointF(0, 0)).y();
        QVERIFY2(listBottom <= footTop + 0.5, qPrintable(QStringLiteral("%1 over %2").arg(listBottom).arg(footTop)));
        // A list squeezed to nothing would pass the comparison above, so it must have height. It
        // must also clip, or rows scrolled past its end would be painted over the foot.
        QVERIFY(list->height() > 0);
        QVERIFY(list->clip());
        // Rows follow below the foot here: the last visible one fades out at
        // the list's bottom instead of being cut against the foot's words.
        QQuickItem *fade = w.item("sidebarFootFade");
        QVERIFY(fade);
        // Without overflowing rows there would be nothing to fade, and the checks on the fade
        // would prove nothing.
        QVERIFY(list->property("contentHeight").toReal() > list->height());
        QVERIFY(fade->isVisible());
        QVERIFY(fade->height() > 0);
        QCOMPARE(fade->mapToScene(QPointF(0, fade->height())).y(), listBottom);
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("largest/sidebar-820x580")));
        // At the end of the list the last row shows whole, with no fade over it.
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        QVERIFY(w.harness->drawFrame());
        QVERIFY(!fade->isVisible());
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("largest/sidebar-820x580-end")));
        // The window is shared, so the scroll position and the usual size are put back.
        list->setProperty("contentY", 0);
        w.resize(1120, 800);
    }

    // Every sheet stands below the window's menu bar, which stays whole: in a
    // short window at the largest text no sheet's rectangle meets the bar's.
    void sheetsStandBelowTheMenuBar_data()
    {
        // The place doubles as the row's name. Unlike the places of nothingIsCut(), these have no
        // prefix, because every one of them is a sheet over Home.
        QTest::addColumn<QString>("place");
        for (const char *place : {"wins", "waiting", "read", "learned", "rules", "trust", "taught", "connect", "create group"})
            QTest::newRow(place) << QString::fromLatin1(place);
    }
    void sheetsStandBelowTheMenuBar()
    {
        QFETCH(QString, place);
        ShellWindow &w = window(true);
        w.model().setSheet(std::nullopt);
        w.model().setShowAccount(false);
        w.model().groups()->setProperty("showCreate", false);
        if (w.model().learning()->showConnectApps())
            w.model().learning()->markConnectSeen();
        // A sheet still on its way out would be counted among the visible popups below and
        // measured for the wrong row.
        QTRY_VERIFY(!w.harness->property(QStringLiteral("connectAppsSheet"), "visible").toBool());
        w.resize(820, 580);
        w.singleton<ShellNav>("ShellNav")->choose(AppNav::Place::Home);
        static const QHash<QString, HomeSheet::Kind> kinds{
            {QStringLiteral("wins"), HomeSheet::Kind::Wins},       {QStringLiteral("waiting"), HomeSheet::Kind::Waiting},
            {QStringLiteral("learned"), HomeSheet::Kind::Learned}, {QStringLiteral("rules"), HomeSheet::Kind::Rules},
            {QStringLiteral("trust"), HomeSheet::Kind::Trust},     {QStringLiteral("taught"), HomeSheet::Kind::Taught}};
        if (place == QLatin1String("connect")) {
            w.model().learning()->openConnectApps();
            QTRY_VERIFY(w.harness->property(QStringLiteral("connectAppsSheet"), "opened").toBool());
        } else if (place == QLatin1String("create group")) {
            w.model().groups()->setProperty("showCreate", true);
            // The slot is tested before its "item" is read, as either may not be there yet while
            // this polls.
            QTRY_VERIFY(w.item("createSheetSlot") && w.item("createSheetSlot")->property("item").value<QObject *>());
        } else {
            if (place == QLatin1String("read"))
                w.model().setSheet(HomeSheet::readApprove(w.model().approvals()->value()->items.first().id));
            else
                w.model().setSheet(HomeSheet::of(kinds.value(place)));
            QTRY_VERIFY(w.item("sheetHost")->property("shownKind").toInt() != int(AppNav::Sheet::None));
        }
        // A sheet still sliding in has a rectangle it won't keep, so the movement is given time to
        // end before anything is measured.
        QTest::qWait(400);
        QVERIFY(w.harness->drawFrame());
        QQuickWindow *window = w.harness->window();
        QQuickItem *bar = w.item("appMenuBar");
        QVERIFY(bar);
        const QRectF barRect = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        // An empty or collapsed bar would meet no sheet at all, so it must have a real height
        // before the comparison means something.
        QVERIFY(barRect.height() > 30);
        // The sheets: the popups in the window's overlay and the sheets drawn in the window.
        QList<QQuickItem *> sheets;
        // Popups are parented to the window's overlay, itself a child of the content item. Only
        // visible popup items count, so other children of the overlay, such as a dimmed
        // background, aren't taken for sheets.
        for (QQuickItem *top : window->contentItem()->childItems())
            if (top->inherits("QQuickOverlay"))
                for (QQuickItem *popup : top->childItems())
                    if (popup->inherits("QQuickPopupItem") && popup->isVisible())
                        sheets << popup;
        static const QStringList drawn{QStringLiteral("sheetPanel"), QStringLiteral("goalSheetPanel"),
                                       QStringLiteral("createGroupSheetPanel")};
        // A std::function, because the lambda calls itself through the captured name. It goes
        // through the overlay too, so a panel inside a popup can be listed beside that popup;
        // measuring both does no harm.
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->isVisible() && item->height() > 0 && drawn.contains(item->objectName()))
                sheets << item;
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(window->contentItem());
        // With no sheet found, the loop below would pass without checking anything.
        QVERIFY2(!sheets.isEmpty(), qPrintable(place));
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("largest/sheet-under-bar-") + QString(place).replace(u' ', u'-')));
        for (QQuickItem *sheet : std::as_const(sheets)) {
            const QRectF rect = sheet->mapRectToScene(QRectF(0, 0, sheet->width(), sheet->height()));
            // Touching edges don't intersect, so with a bar ending at 40 a sheet starting at 40
            // passes and one at 39.5 fails. The second condition also catches a sheet that lies
            // beside or above the bar, or has no area, and so meets nothing.
            QVERIFY2(!rect.intersects(barRect) && rect.top() >= barRect.bottom(),
                     qPrintable(QStringLiteral("%1: %2 at %3,%4 %5x%6 meets the bar's %7")
                                    .arg(place, sheet->objectName())
                                    .arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).arg(barRect.bottom())));
        }
        // Closes whatever this row opened and restores the usual size for the next user of the
        // window.
        w.model().setSheet(std::nullopt);
        w.model().groups()->setProperty("showCreate", false);
        if (w.model().learning()->showConnectApps())
            w.model().learning()->markConnectSeen();
        w.resize(1120, 800);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the code moc generates for it is included at
// the end, where the class is complete.
VEZARU_TEST_GUI_MAIN(TestLargestText)
#include "tst_largesttext.moc"
