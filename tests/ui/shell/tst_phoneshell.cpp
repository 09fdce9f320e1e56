#include "Shell/PageTable.h"
#include "ShellTestKit.h"
#include "TestMain.h"
#include "app/nav/AppState.h"
#include "app/common/DisplaySettings.h"
#include "base/TextScale.h"
#include "app/nav/WindowPlaces.h"
#include "groups/GroupPageState.h"
#include "groups/GroupsModel.h"

#include <QRegularExpression>
#include <QtQuickTest/quicktest.h>

namespace {
// A phone-sized screen; the desktop window never builds this shell.
const QByteArray phone = R"(
import QtQuick
import VadiziRO

Item {
    width: 390
    height: 844
    CalmBackground { anchors.fill: parent }
    PhoneShell { objectName: "phone"; anchors.fill: parent }
}
)";
} // namespace

// The phone shell offscreen at a phone size: the floating tab bar, the toast
// just above it, and the account sheet of the tab layout.
class TestPhoneShell : public QObject
{
    Q_OBJECT

    static void start(ShellWindow &w, bool homeLayout)
    {
        if (!homeLayout) {
            w.f.platform = QStringLiteral("web");
            w.f.rebuild();
        }
        w.f.signIn();
        QCOMPARE(w.model().homeAvailable(), homeLayout);
        AppModel::setShared(w.f.model.get());
        w.harness = std::make_unique<QmlHarness>();
        QVERIFY2(w.harness->loadData(phone), qPrintable(w.harness->errors()));
    }
    static qreal bottomGap(ShellWindow &w, const QString &name)
    {
        const QQuickItem *item = w.item(name);
        const QQuickItem *shell = w.item("phone");
        return shell->height() - item->mapToItem(shell, QPointF(0, item->height())).y();
    }

private Q_SLOTS:
    void tabBarSwitchesTabs()
    {
        ShellWindow w;
        start(w, false);
        QVERIFY(w.shows("floatingTabBar"));
        QTRY_COMPARE(w.shownIn(QStringLiteral("phonePage")), QStringLiteral("TodayPage"));
        QVERIFY(w.harness->property("tab_today", "selected").toBool());
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/phone-today")));
        for (const auto &[tab, page] : {std::pair(QStringLiteral("goals"), QStringLiteral("GoalsTab")),
                                        std::pair(QStringLiteral("talk"), QStringLiteral("TalkPage")),
                                        std::pair(QStringLiteral("today"), QStringLiteral("TodayPage"))}) {
            QVERIFY(w.click(QStringLiteral("tab_") + tab));
            QCOMPARE(AppTabs::rawValue(w.model().selectedTab()), tab);
            QTRY_COMPARE(w.shownIn(QStringLiteral("phonePage")), page);
            if (tab != QLatin1String("today"))
                QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/phone-") + tab));
        }
        // The toast stands 10 above the bar, which keeps 6 below it.
        w.model().showToast(QStringLiteral("Saved."));
        QTRY_VERIFY(w.shows("phoneToast"));
        QTRY_COMPARE(bottomGap(w, "floatingTabBar"), 6.0);
        QTRY_COMPARE(bottomGap(w, "phoneToast"), 6.0 + w.item("floatingTabBar")->height() + 10);
        QVERIFY(w.harness->saveScreen(QStringLiteral("shell/phone-toast")));

        // On Talk the bar gives way to the composer while it has the keyboard.
        QVERIFY(w.click("tab_talk"));
        w.item("phone")->setProperty("chatFocused", true);
        QTRY_VERIFY(!w.shows("floatingTabBar"));
        QTRY_COMPARE(bottomGap(w, "phoneToast"), 6.0);
        w.item("phone")->setProperty("chatFocused", false);
        QTRY_VERIFY(w.shows("floatingTabBar"));
    }

    // A group page the window had open in the tab layout stays open on the
    // phone; choosing a tab leaves it for that tab.
    void aGroupLeftOpenStaysUntilATabIsChosen()
    {
        ShellWindow w;
        start(w, false);
        w.model().setLegacyGroupOpen(QStringLiteral("g-unknown"));
        QTRY_COMPARE(w.shownIn(QStringLiteral("phonePage")), QStringLiteral("GroupPage"));
        QCOMPARE(w.item("phonePage")->property("pageItem").value<QObject *>()->property("groupId").toString(),
                 QStringLiteral("g-unknown"));
        QVERIFY(w.shows("floatingTabBar"));
        // The community rules come up over a first group page; a person agrees first.
        QTRY_VERIFY(w.shows("rulesAccept"));
        QVERIFY(w.click("rulesAccept"));
        QTRY_VERIFY(!w.shows("rulesAccept"));
        QVERIFY(w.click("tab_goals"));
        QTRY_COMPARE(w.shownIn(QStringLiteral("phonePage")), QStringLiteral("GoalsTab"));
        QVERIFY(!w.model().legacyGroupOpen());
    }

    void accountSheetOnlyInTheTabLayout()
    {
        ShellWindow w;
        start(w, false);
        w.model().setShowAccount(true);
        QTRY_VERIFY(w.shows("accountSheet"));
        QCOMPARE(w.text("accountSheetTitle"), QStringLiteral("Account"));
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/phone-account")));
        QVERIFY(w.click("accountDone"));
        QTRY_VERIFY(!w.model().showAccount());
        QTRY_VERIFY(!w.item("accountSheet"));
    }

    void homeLayoutHasNoTabBar()
    {
        ShellWindow w;
        start(w, true);
        QTRY_COMPARE(w.shownIn(QStringLiteral("phonePage")), QStringLiteral("HomeStack"));
        QVERIFY(!w.shows("floatingTabBar"));
        w.model().showToast(QStringLiteral("Saved."));
        QTRY_VERIFY(w.shows("phoneToast"));
        QTRY_COMPARE(bottomGap(w, "phoneToast"), 76.0);
        // The home stack shows the account itself; this shell's sheet stays shut.
        w.model().setShowAccount(true);
        QTRY_VERIFY(w.shows("accountSheet"));
        QVERIFY(!w.item("phoneAccountSheet")->property("item").value<QObject *>());
        QVERIFY(w.item("homeAccountSheet")->property("item").value<QObject *>());
        QVERIFY(w.click("accountDone"));
        QTRY_VERIFY(!w.model().showAccount());
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/phone-home")));
    }

    // Each route of the home stack is its real page under the back bar.
    void homeStackRoutesAreTheirPages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("page");
        QTest::newRow("open goal") << "goal" << "g-launch" << "GoalPage";
        QTest::newRow("goal not open") << "goal" << "g-gone" << "GoalDestination";
        QTest::newRow("finished goal") << "goal" << "g-spanish" << "GoalDestination";
        QTest::newRow("group") << "group" << "g-unknown" << "GroupPage";
        QTest::newRow("assistant") << "chief" << "" << "ChiefPage";
    }
    void homeStackRoutesAreTheirPages()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, page);
        ShellWindow w;
        start(w, true);
        QTRY_COMPARE(w.shownIn(QStringLiteral("phonePage")), QStringLiteral("HomeStack"));
        const Route route = kind == u"goal"    ? Route::goal(id)
                                : kind == u"group" ? Route::group(id)
                                                   : Route::chief();
        w.model().setRoute({route});
        QTRY_COMPARE(shownRoute(w), page);
        QVERIFY(w.shows("homeBack"));
        if (id == u"g-launch") {
            QCOMPARE(w.text("homePageTitle"), w.model().crewGoal(id)->title);
            // The open goal's settings, from the bar; the goal's page presents them.
            QVERIFY(w.click("homeGoalSettings"));
            QCOMPARE(w.model().sheet(), std::optional(HomeSheet::goalSettings(id)));
            QTRY_VERIFY(w.shows("goalSettingsSheet"));
            QCOMPARE(w.item("homeSheetHost")->property("sheet").value<QObject *>(), nullptr);
            w.model().setSheet(std::nullopt);
        } else {
            QVERIFY(!w.shows("homeGoalSettings"));
        }
        // The bar names the page: a finished goal by its title, an unknown one by what it is.
        if (id == u"g-spanish")
            QCOMPARE(w.text("homePageTitle"), QStringLiteral("Finish the Spanish A2 course"));
        else if (id == u"g-gone")
            QCOMPARE(w.text("homePageTitle"), QStringLiteral("Goal"));
        else if (id == u"g-unknown")
            QCOMPARE(w.text("homePageTitle"), QStringLiteral("Group"));
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/phone-route-") + page + (id.isEmpty() ? QString() : u'-' + id)));
        // A first group page asks to take its rules before anything under them.
        if (kind == u"group") {
            QTRY_VERIFY(w.shows("rulesAccept"));
            QVERIFY(w.click("rulesAccept"));
            QTRY_VERIFY(!w.shows("rulesAccept"));
        }
        QVERIFY(w.click("homeBack"));
        QTRY_VERIFY(w.model().route().isEmpty());
    }

    // A group's page on the phone is reached from the home's group list, and
    // the back bar names it.
    void aGroupFromTheHome()
    {
        ShellWindow w;
        start(w, true);
        QTRY_COMPARE(w.shownIn(QStringLiteral("phonePage")), QStringLiteral("HomeStack"));
        QTRY_VERIFY(!w.model().groups()->groups().isEmpty());
        const TeamGroup group = w.model().groups()->groups().constFirst();
        const QString row = QStringLiteral("homeGroup_") + group.id;
        QTRY_VERIFY(w.shows(row));
        QTest::qWait(600); // the goals' entrance comes to rest
        QQuickItem *scroller = w.item("homeScroller");
        QTRY_VERIFY(scroller->property("contentHeight").toReal() > scroller->height());
        scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
        QVERIFY(w.harness->drawFrame());
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/phone-home-groups")));
        QVERIFY(w.click(row));
        QCOMPARE(WindowPlaces::place(w.model().route()), WindowPlace::group(group.id));
        QTRY_COMPARE(shownRoute(w), QStringLiteral("GroupPage"));
        QCOMPARE(w.text("homePageTitle"), group.name);
    }

    // Every sheet the model names comes up over the home stack, and closing
    // it clears the model's sheet.
    void homeStackSheetsAreTheRealSheets_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sheet");
        using Kind = HomeSheet::Kind;
        QTest::newRow("waiting") << int(Kind::Waiting) << "WaitingSheet";
        QTest::newRow("new goal") << int(Kind::NewGoal) << "NewGoalSheet";
        QTest::newRow("wins") << int(Kind::Wins) << "WinsSheet";
        QTest::newRow("learned") << int(Kind::Learned) << "LearnedPage";
        QTest::newRow("add a step") << int(Kind::AddStep) << "AddStepSheet";
        QTest::newRow("read a draft") << int(Kind::ReadApprove) << "ReadApproveSheet";
    }
    void homeStackSheetsAreTheRealSheets()
    {
        QFETCH(int, kind);
        QFETCH(QString, sheet);
        ShellWindow w;
        start(w, true);
        QTRY_COMPARE(w.shownIn(QStringLiteral("phonePage")), QStringLiteral("HomeStack"));
        HomeSheet wanted = HomeSheet::of(HomeSheet::Kind(kind));
        if (wanted.kind == HomeSheet::Kind::AddStep)
            wanted = HomeSheet::addStep(QStringLiteral("g-launch"));
        if (wanted.kind == HomeSheet::Kind::ReadApprove) {
            QTRY_VERIFY(w.model().approvals() && w.model().approvals()->value());
            wanted = HomeSheet::readApprove(w.model().approvals()->value()->items.constFirst().id);
        }
        w.model().setSheet(wanted);
        QTRY_COMPARE(ShellWindow::typeName(w.item("homeSheetHost")->property("sheet").value<QObject *>()), sheet);
        QVERIFY(w.harness->saveLightAndDark(QStringLiteral("shell/phone-sheet-") + sheet));
        // The stack's sheet host is the one: the shell's own stays out of it.
        QCOMPARE(w.item("sheetHost")->property("sheet").value<QObject *>(), nullptr);
        // Its own way out (the first it has) clears the model's sheet.
        QObject *shown = w.item("homeSheetHost")->property("sheet").value<QObject *>();
        bool closed = false;
        for (const QByteArray closer : {"closeRequested", "done", "leave", "closed"})
            if (!closed && shown->metaObject()->indexOfSignal(QByteArray(closer + "()").constData()) >= 0)
                closed = QMetaObject::invokeMethod(shown, closer.constData());
        QVERIFY(closed);
        QTRY_VERIFY(!w.model().sheet());
    }

    // The real window made narrower than the desktop shell's minimum shows
    // the phone shell, and wider again the desktop one; across the line the
    // person stays where they were: the open goal and the sheet over it.
    void resizingAcrossTheLineKeepsThePlace()
    {
        ShellWindow w;
        w.f.signIn();
        QVERIFY(w.load());
        QTRY_VERIFY(w.shows("windowShell"));
        QVERIFY(!w.item("phoneShell"));
        QVERIFY(w.click("row_goal_g-launch"));
        QTRY_VERIFY(w.shows("goalSplit"));
        w.model().setSheet(HomeSheet::of(HomeSheet::Kind::Wins));
        QTRY_COMPARE(ShellWindow::typeName(w.item("sheetHost")->property("sheet").value<QObject *>()),
                     QStringLiteral("WinsSheet"));

        w.resize(600, 800);
        QTRY_VERIFY(w.shows("phoneShell"));
        QTRY_VERIFY(!w.item("windowShell"));
        QCOMPARE(w.model().route(), QList<Route>{Route::goal(QStringLiteral("g-launch"))});
        QCOMPARE(w.model().sheet(), std::optional(HomeSheet::of(HomeSheet::Kind::Wins)));
        QTRY_COMPARE(shownRoute(w), QStringLiteral("GoalPage"));
        QTRY_COMPARE(ShellWindow::typeName(w.item("homeSheetHost")->property("sheet").value<QObject *>()),
                     QStringLiteral("WinsSheet"));
        // The line is the desktop shell's own minimum: at it, the desktop shell.
        w.resize(820, 800);
        QTRY_VERIFY(w.shows("windowShell"));
        QTRY_VERIFY(!w.item("phoneShell"));
        QTRY_VERIFY(w.shows("goalSplit"));
        QTRY_COMPARE(ShellWindow::typeName(w.item("sheetHost")->property("sheet").value<QObject *>()),
                     QStringLiteral("WinsSheet"));
        QCOMPARE(w.model().sheet(), std::optional(HomeSheet::of(HomeSheet::Kind::Wins)));

        // Back to the phone width for its pictures, home and a goal, at the
        // standard and the largest text size.
        w.model().setSheet(std::nullopt);
        w.resize(390, 800);
        QTRY_VERIFY(w.shows("phoneShell"));
        for (const double scale : {1.0, TextScale::steps.back()}) {
            w.model().display()->setTextScale(scale);
            QTRY_COMPARE(w.calm()->textScale(), scale);
            for (const bool home : {true, false}) {
                w.model().setRoute(home ? QList<Route>{} : QList<Route>{Route::goal("g-launch")});
                QTRY_VERIFY(w.shows("phoneShell"));
                QTRY_VERIFY(home ? w.shows("homePage") : shownRoute(w) == u"GoalPage");
                // The bar's title stays between Back and the goal's settings, or leaves the bar.
                if (!home) {
                    QVERIFY(w.harness->drawFrame());
                    QQuickItem *title = w.item("homePageTitle");
                    QQuickItem *settings = w.item("homeGoalSettings");
                    QVERIFY(title && settings && settings->isVisible());
                    if (title->isVisible()) {
                        const QRectF titleRect = title->mapRectToScene(title->boundingRect());
                        QVERIFY2(!titleRect.intersects(settings->mapRectToScene(settings->boundingRect())),
                                 qPrintable(QStringLiteral("title at %1..%2").arg(titleRect.left()).arg(titleRect.right())));
                        QVERIFY(title->width() > 0);
                    }
                    // More of the page below the foot: its last line fades out over the foot's.
                    QQuickItem *scroll = w.item("goalScroll");
                    QQuickItem *fade = w.item("goalFootFade");
                    QVERIFY(scroll && fade);
                    const qreal below = scroll->property("contentHeight").toReal() - scroll->height()
                        - scroll->property("contentY").toReal();
                    QVERIFY2(below > 1, "the phone goal page no longer runs below its foot");
                    QTRY_VERIFY(fade->isVisible());
                    QCOMPARE(fade->mapToScene(QPointF(0, fade->height())).y(),
                             scroll->mapToScene(QPointF(0, scroll->height())).y());
                }
                for (const bool dark : {false, true}) {
                    w.calm()->forceDark(dark);
                    QTest::qWait(400); // a fade under way comes to rest
                    QVERIFY(QmlHarness::keepPicture(w.harness->window()->grabWindow(),
                                                    QStringLiteral("shell/phone-window-%1-%2-%3")
                                                        .arg(QLatin1String(home ? "home" : "goal"),
                                                             QLatin1String(scale == 1.0 ? "text1" : "largest"),
                                                             QLatin1String(dark ? "dark" : "light"))));
                }
                w.calm()->forceDark(false);
            }
        }
        w.model().display()->setTextScale(1.0);
    }

    // A group open in the wide window stays open when the window narrows,
    // under a Back bar named for it, with nothing of the window left behind
    // (the views of the wide window go quietly) and its "More" inside the
    // phone's width, at the standard and the largest text size.
    void aGroupAcrossTheLine()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("graphical object|^(qrc:|file:)")));
        ShellWindow w;
        w.f.defaults->setValue(GroupPageState::rulesSeenKey, true);
        w.f.signIn();
        QVERIFY(w.load());
        QTRY_VERIFY(w.shows("windowShell"));
        QTRY_VERIFY(!w.model().groups()->groups().isEmpty());
        const TeamGroup group = w.model().groups()->groups().constFirst();
        QVERIFY(w.click(QStringLiteral("groupRow_") + group.id));
        QTRY_COMPARE(w.shownPage(), QStringLiteral("GroupPage"));
        QTRY_VERIFY(w.shows("moreButton"));

        w.resize(390, 800);
        QTRY_VERIFY(w.shows("phoneShell"));
        QTRY_VERIFY(!w.item("windowShell"));
        QTRY_COMPARE(shownRoute(w), QStringLiteral("GroupPage"));
        QCOMPARE(w.text("homePageTitle"), group.name);
        for (const double scale : {1.0, TextScale::steps.back()}) {
            w.model().display()->setTextScale(scale);
            QTRY_COMPARE(w.calm()->textScale(), scale);
            QTRY_VERIFY(w.shows("moreButton"));
            QVERIFY(QQuickTest::qWaitForPolish(w.harness->window()));
            QQuickItem *more = w.item("moreButton");
            const qreal right = more->mapToScene(QPointF(more->width(), 0)).x();
            QVERIFY2(right <= w.harness->window()->width() - 20 + 0.5, qPrintable(QString::number(right)));
            for (const bool dark : {false, true}) {
                w.calm()->forceDark(dark);
                QTest::qWait(400);
                QVERIFY(QmlHarness::keepPicture(w.harness->window()->grabWindow(),
                                                QStringLiteral("shell/phone-window-group-%1-%2")
                                                    .arg(QLatin1String(scale == 1.0 ? "text1" : "largest"),
                                                         QLatin1String(dark ? "dark" : "light"))));
            }
            w.calm()->forceDark(false);
        }
        w.model().display()->setTextScale(1.0);
    }

private:
    static QString shownRoute(ShellWindow &w)
    {
        auto *loader = w.item("pushedPageLoader");
        auto *page = loader ? loader->property("item").value<QQuickItem *>() : nullptr;
        if (!page)
            return {};
        const QString type = ShellWindow::typeName(page);
        if (type == u"GoalSplit") {
            for (const char *slot : {"goalWhole", "goalDestinationSlot"})
                if (w.shows(QString::fromLatin1(slot)))
                    return w.shownIn(QString::fromLatin1(slot));
            return {};
        }
        if (type == u"PageHost")
            return w.shownIn(QStringLiteral("homeGroupPage"));
        return type;
    }
};

VEZARU_TEST_GUI_MAIN(TestPhoneShell)
#include "tst_phoneshell.moc"
