#include "GroupPageFixture.h"
#include "KeyboardReach.h"
#include "TestMain.h"
#include "groups/GroupsModel.h"

#include "groups/GroupAgentsModel.h"
#include "groups/GroupsCopy.h"

#include <QGuiApplication>
#include <QtQuickTest/quicktest.h>

#include <cmath>

using namespace TeamSampleIds;

// One group's page against the stand-in: header, people and their roles,
// leaving, the community rules once, the helpers-and-tasks slots, and the
// groups chrome's tie to the application's state.
class TestGroupPage : public GroupPageFixture
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { tearDownModel(); }

    void wideWindowShowsHeaderChatAndPeopleColumn()
    {
        setUpModel();
        QVERIFY(open(kHarvest, 1100));
        QCOMPARE(text(under("groupName")), QStringLiteral("Harvest Circle"));
        QCOMPARE(text(under("groupDescription")), QStringLiteral("Weekly notes and wins from the mentorship circle."));
        QCOMPARE(text(under("groupMembers")), QStringLiteral("4 members"));
        QCOMPARE(under("groupRole")->property("title").toString(), QStringLiteral("Manager"));
        QVERIFY(shows(under("inviteButton")));
        QVERIFY(shows(under("moreButton")));
        // 900 points or more: the people column, and no People button.
        QVERIFY(!shows(under("peopleButton")));
        QQuickItem *people = under("peoplePanel");
        QVERIFY(shows(people));
        QCOMPARE(people->property("count").toInt(), 4);
        QQuickItem *me = under("member_" + StandinTeam::meId);
        QCOMPARE(me->property("spoken").toString(), QStringLiteral("Ada Lovelace, you, Manager"));
        QCOMPARE(text(findUnder(me, "memberName")), QStringLiteral("Ada Lovelace (you)"));
        // A manager may neither change roles nor remove here: no menus.
        QVERIFY(!shows(findUnder(under("member_" + kSam), "memberMenuButton")));
        // The chat: the seeded lines under day headers, the composer ready.
        QTRY_COMPARE(under("chatList")->property("count").toInt(), 5);
        QVERIFY(shows(under("groupComposer")));
        QVERIFY(shows(under("sectionPicker")));
        pictures("page-wide");
    }

    void narrowWindowFoldsPeopleIntoAButton()
    {
        setUpModel();
        QVERIFY(open(kHarvest, 820));
        QVERIFY(!shows(under("peoplePanel")));
        QVERIFY(tap("peopleButton"));
        QQuickItem *popup = nullptr;
        QTRY_VERIFY((popup = over(QStringLiteral("peoplePopupPanel"))) && popup->isVisible());
        QTRY_COMPARE(popup->property("count").toInt(), 4);
        pictures("page-narrow-people");
    }

    // The header's buttons fold step by step as the row narrows: first People's
    // label, then Invite's, each step exactly where the words' 200-point floor,
    // the 16-point gap and the buttons no longer fit; the words keep their
    // floor and the buttons never cover them.
    void headerFoldsItsButtonsStepByStep_data()
    {
        QTest::addColumn<int>("level"); // the row's width: where this level just fits...
        QTest::addColumn<int>("offset"); // ...plus this
        QTest::addColumn<bool>("peopleIcon");
        QTest::addColumn<bool>("inviteIcon");
        QTest::newRow("full, just fits") << 0 << 0 << false << false;
        QTest::newRow("full, roomy") << 0 << 60 << false << false;
        QTest::newRow("one short of full") << 0 << -1 << true << false;
        QTest::newRow("people folded, just fits") << 1 << 0 << true << false;
        QTest::newRow("one short of people folded") << 1 << -1 << true << true;
        QTest::newRow("icons, just fits") << 2 << 0 << true << true;
        QTest::newRow("one short of icons") << 2 << -1 << true << true;
        QTest::newRow("far too narrow") << 2 << -120 << true << true;
    }
    void headerFoldsItsButtonsStepByStep()
    {
        QFETCH(int, level);
        QFETCH(int, offset);
        QFETCH(bool, peopleIcon);
        QFETCH(bool, inviteIcon);
        setUpModel();
        // Below 900 the People button stands in for the people column.
        QVERIFY(open(kHarvest, 820));
        QQuickItem *header = under("groupHeader");
        QQuickItem *people = findUnder(header, "peopleButton");
        QQuickItem *invite = findUnder(header, "inviteButton");
        QQuickItem *more = findUnder(header, "moreButton");
        QVERIFY(shows(people) && shows(invite) && shows(more));
        const auto widthOf = [](QQuickItem *button, bool icon) {
            return button->property(icon ? "iconWidth" : "labelledWidth").toReal();
        };
        // 20 on each side, the words' floor, the gap, the buttons 8 apart.
        const auto need = [&](bool foldPeople, bool foldInvite) {
            return 40 + 200 + 16 + widthOf(people, foldPeople) + 8 + widthOf(invite, foldInvite) + 8 + more->width();
        };
        const qreal fits[] = {need(false, false), need(true, false), need(true, true)};
        const int width = int(std::ceil(fits[level])) + offset;
        harness->root()->setProperty("width", width);
        QTRY_COMPARE(header->width(), qreal(width));
        QCOMPARE(people->property("iconOnly").toBool(), peopleIcon);
        QCOMPARE(invite->property("iconOnly").toBool(), inviteIcon);
        QTRY_COMPARE(people->width(), widthOf(people, peopleIcon));
        QTRY_COMPARE(invite->width(), widthOf(invite, inviteIcon));
        // The row places its buttons at the next layout pass.
        QVERIFY(QQuickTest::qWaitForPolish(harness->window()));
        // A label that shows is whole.
        for (QQuickItem *button : {people, invite}) {
            QQuickItem *label = findUnder(button, button->objectName() + QStringLiteral("Label"));
            if (shows(label))
                QVERIFY(!label->property("truncated").toBool());
        }
        // The words keep at least their floor; the buttons start past them,
        // or, with no room even for the symbols, under them.
        QQuickItem *name = findUnder(header, "groupName");
        QVERIFY(name->width() >= 200);
        QQuickItem *actions = findUnder(header, "headerActions");
        const bool below = level == 2 && offset < 0;
        QCOMPARE(header->property("stacked").toBool(), below);
        if (below) {
            const qreal wordsBottom = findUnder(header, "groupMembers")->mapToItem(header, QPointF(0, 0)).y()
                                      + findUnder(header, "groupMembers")->height();
            QVERIFY2(wordsBottom <= actions->y() + 0.5, qPrintable(QStringLiteral("%1 %2").arg(wordsBottom).arg(actions->y())));
            QVERIFY(header->implicitHeight() >= actions->y() + actions->height());
        } else {
            const qreal wordsEnd = name->mapToItem(header, QPointF(name->width(), 0)).x();
            QVERIFY2(wordsEnd + 16 <= actions->x() + 0.5, qPrintable(QStringLiteral("%1 %2").arg(wordsEnd).arg(actions->x())));
        }
        // "More" stays inside the row, however narrow.
        QVERIFY2(more->mapToItem(header, QPointF(more->width(), 0)).x() <= width - 20 + 0.5,
                 qPrintable(QString::number(more->mapToItem(header, QPointF(more->width(), 0)).x())));
        if (offset == 0 || below)
            pictures(QStringLiteral("header-level-%1%2").arg(level).arg(below ? QStringLiteral("-under") : QString()));
    }

    void ownerChangesARoleAndCannotLeave()
    {
        setUpModel();
        QVERIFY(open(kStudio, 1100));
        QCOMPARE(text(under("groupMembers")), QStringLiteral("2 members"));
        QVERIFY(!shows(under("groupDescription")));
        // An owner may not leave: no More menu at all.
        QVERIFY(!shows(under("moreButton")));
        QQuickItem *jonas = under("member_" + kJonas);
        QVERIFY(!shows(findUnder(under("member_" + StandinTeam::meId), "memberMenuButton")));
        QVERIFY(tap(findUnder(jonas, "memberMenuButton")));
        QTRY_VERIFY(shows(over(QStringLiteral("memberMenu_rank1"))));
        QCOMPARE(text(over(QStringLiteral("memberMenu_rank1"))), QStringLiteral("Make manager"));
        QCOMPARE(text(over(QStringLiteral("memberMenu_rank3"))), QStringLiteral("Make guest"));
        QVERIFY(shows(over(QStringLiteral("memberMenu_remove"))));
        pictures("people-menu");
        QVERIFY(tap(over(QStringLiteral("memberMenu_rank1"))));
        QTRY_COMPARE(findUnder(jonas, "memberRole")->property("title").toString(), QStringLiteral("Manager"));
        QCOMPARE(team().room(kStudio)->members.last().role, GroupRole(GroupRole::manager));
        QVERIFY(pageData()->actionNote().isEmpty());
    }

    // Tab reaches a member's menu in the people column and in the narrow
    // page's People popup, and a screen reader hears the focus on that menu,
    // not on the list of people around it (a list is a focus scope, and says
    // it is focused while anything in it is).
    void theFocusIsReadOnTheMemberMenuNotThePeople_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("people column") << 1100;
        QTest::newRow("people popup") << 820;
    }
    void theFocusIsReadOnTheMemberMenuNotThePeople()
    {
        QFETCH(int, width);
        setUpModel();
        QVERIFY(open(kStudio, width));
        QQuickWindow *window = harness->window();
        QQuickItem *panel = under("peoplePanel");
        if (width < 900) {
            QVERIFY(!shows(panel));
            QVERIFY(tap("peopleButton"));
            QTRY_VERIFY((panel = over(QStringLiteral("peoplePopupPanel"))) && panel->isVisible());
        }
        QQuickItem *jonas = nullptr;
        QTRY_VERIFY((jonas = findUnder(panel, "member_" + kJonas)));
        QQuickItem *menuButton = findUnder(jonas, "memberMenuButton");
        QVERIFY(KeyboardReach::tabTo(window, menuButton));
        const QString name = QStringLiteral("Change ") + jonas->property("name").toString();
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{name});
        // The people are still read as one list around their rows.
        QCOMPARE(KeyboardReach::role(panel), QAccessible::List);
        QCOMPARE(KeyboardReach::spokenName(panel), QStringLiteral("People"));
        // Return opens the member's menu.
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(shows(over(QStringLiteral("memberMenu_rank1"))));
    }

    // A member's menu from the keyboard, in the column and in the popup: a
    // new role gives the keyboard back to the member's menu; removing them,
    // it goes on to the next member's menu once their row went.
    void theKeyboardStaysOnThePeopleThroughTheirMenus_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("people column") << 1100;
        QTest::newRow("people popup") << 820;
    }
    void theKeyboardStaysOnThePeopleThroughTheirMenus()
    {
        QFETCH(int, width);
        setUpModel();
        const auto sam = team().invite(kStudio, QStringLiteral("Sam Lindqvist"), QStringLiteral("sam@example.com"),
                                       GroupRole::member);
        QVERIFY(sam);
        QVERIFY(open(kStudio, width));
        QQuickWindow *window = harness->window();
        QQuickItem *panel = under("peoplePanel");
        if (width < 900) {
            QVERIFY(tap("peopleButton"));
            QTRY_VERIFY((panel = over(QStringLiteral("peoplePopupPanel"))) && panel->isVisible());
        }
        QQuickItem *jonas = nullptr;
        QQuickItem *next = nullptr;
        QTRY_VERIFY((jonas = findUnder(panel, "member_" + kJonas))
                    && (next = findUnder(panel, "member_" + sam->personId)));
        QQuickItem *menuButton = findUnder(jonas, "memberMenuButton");
        const auto pick = [&](const QString &entry) {
            QTest::keyClick(window, Qt::Key_Return);
            QQuickItem *choice = nullptr;
            if (!QTest::qWaitFor([&] { return shows(choice = over(QStringLiteral("memberMenu_") + entry)); }))
                return false;
            // The menu's entries may be made again meanwhile: look the choice up at each step.
            for (int i = 0; i < 6; ++i) {
                choice = over(QStringLiteral("memberMenu_") + entry);
                if (choice && choice->hasActiveFocus())
                    break;
                QTest::keyClick(window, Qt::Key_Tab);
            }
            choice = over(QStringLiteral("memberMenu_") + entry);
            if (!choice || !choice->hasActiveFocus())
                return false;
            QTest::keyClick(window, Qt::Key_Return);
            return true;
        };
        QVERIFY(KeyboardReach::tabTo(window, menuButton));
        QVERIFY(pick(QStringLiteral("rank1")));
        QCOMPARE(window->activeFocusItem(), menuButton);
        QTRY_COMPARE(team().room(kStudio)->members.at(1).role, GroupRole(GroupRole::manager));
        QCOMPARE(window->activeFocusItem(), menuButton);

        QVERIFY(pick(QStringLiteral("remove")));
        QCOMPARE(window->activeFocusItem(), menuButton);
        QTRY_VERIFY(!findUnder(panel, "member_" + kJonas));
        QCOMPARE(window->activeFocusItem(), findUnder(next, "memberMenuButton"));
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{QStringLiteral("Change Sam Lindqvist")});
    }

    void aRefusedRoleChangeLeavesItsSentenceUnderTheHeader()
    {
        setUpModel();
        QVERIFY(open(kStudio, 1100));
        // The group went away meanwhile: the model answers with its sentence.
        groups().clearSelection();
        pageData()->changeRank(kJonas, 1);
        QTRY_COMPARE(
            pageData()->actionNote(),
            QStringLiteral("That group is not available anymore. It may have been closed, or you were removed."));
    }

    void memberLeavesAndGoesHome()
    {
        setUpModel();
        QVERIFY(open(kHarvest, 1100));
        QVERIFY(tap("moreButton"));
        QQuickItem *leave = nullptr;
        QTRY_VERIFY((leave = over(QStringLiteral("moreMenu_leave"))) && leave->isVisible());
        QVERIFY(tap(leave));
        QTRY_VERIFY(shows(over(QStringLiteral("leaveConfirmAction"))));
        QCOMPARE(text(over(QStringLiteral("leaveConfirmMessage"))),
                 QStringLiteral("You will stop seeing Harvest Circle and its chat. Someone can invite you back."));
        QCOMPARE(text(over(QStringLiteral("leaveConfirmCancel"))), QStringLiteral("Stay"));
        pictures("leave-confirm");
        QVERIFY(tap(over(QStringLiteral("leaveConfirmAction"))));
        QTRY_VERIFY(!groups().group(kHarvest));
        QVERIFY(!team().room(kHarvest));
    }

    void communityRulesComeOnceUntilAccepted()
    {
        setUpModel(false);
        QVERIFY(open(kAdvisory, 900));
        QQuickItem *accept = nullptr;
        QTRY_VERIFY((accept = over(QStringLiteral("rulesAccept"))) && accept->isVisible());
        QCOMPARE(text(over(QStringLiteral("rulesTitle"))), QStringLiteral("A few kind rules"));
        pictures("community-rules");
        // Escape does not close it.
        QTest::keyClick(harness->window(), Qt::Key_Escape);
        QVERIFY(accept->isVisible());
        QVERIFY(tap(accept));
        QTRY_VERIFY(!accept->isVisible());
        QCOMPARE(f->defaults->value(GroupPageState::rulesSeenKey).toBool(), true);

        // Another page, also after the model is made anew: no rules.
        harness.reset();
        QVERIFY(open(kHarvest, 900));
        // The page asks for its rules on the first frames in the window.
        QVERIFY(harness->drawFrame());
        QQuickItem *again = over(QStringLiteral("rulesAccept"));
        QVERIFY(!again || !again->isVisible());
        QVERIFY(!pageData()->showRules());
    }

    void theRulesSheetIsANamedDialogThatHoldsTheKeyboard()
    {
        setUpModel(false);
        QVERIFY(open(kAdvisory, 900));
        QQuickItem *accept = nullptr;
        QTRY_VERIFY((accept = over(QStringLiteral("rulesAccept"))) && accept->isVisible());
        QCOMPARE(KeyboardReach::dialogName(accept), QStringLiteral("A few kind rules"));
        const QQuickItem *sheet = sheetAround(accept);
        QQuickWindow *window = harness->window();
        QTRY_VERIFY(KeyboardReach::within(window->activeFocusItem(), sheet));
        // Typing reaches nothing behind it; Tab goes round inside it.
        for (const char key : {'h', 'e', 'y'})
            QTest::keyClick(window, key);
        QCOMPARE(text(findUnder(under("groupComposer"), "groupField")), QString());
        QVERIFY(KeyboardReach::tabStaysWithin(window, sheet, 4));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(!accept->isVisible());
        QCOMPARE(f->defaults->value(GroupPageState::rulesSeenKey).toBool(), true);
    }

    void moreTakesTheKeyboardAndItsMenuClosesOnEscape()
    {
        setUpModel();
        QVERIFY(open(kHarvest, 1100));
        QQuickWindow *window = harness->window();
        QQuickItem *more = under("moreButton");
        QVERIFY(more);
        QVERIFY(KeyboardReach::tabTo(window, more));
        QString notOn;
        QTRY_VERIFY2((notOn = KeyboardReach::ringOnlyOn(more)).isEmpty(), qPrintable(notOn));
        QCOMPARE(KeyboardReach::spokenName(more), QStringLiteral("More"));
        QTest::keyClick(window, Qt::Key_Return);
        QQuickItem *leave = nullptr;
        QTRY_VERIFY((leave = over(QStringLiteral("moreMenu_leave"))) && leave->isVisible());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!leave->isVisible());
        QVERIFY(!shows(over(QStringLiteral("leaveConfirmAction"))));
    }

    // Opened with the pointer, the keyboard, or by a screen reader (which
    // moves no focus as it presses), the sheet takes the keyboard; closed, it
    // gives it back to what had it.
    void theInviteSheetClosesEachWayAndOnlyOpensWhereOneMayInvite_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("how");
        QTest::newRow("tap, escape") << QStringLiteral("tap") << QStringLiteral("escape");
        QTest::newRow("tap, cancel") << QStringLiteral("tap") << QStringLiteral("cancel");
        QTest::newRow("screen reader, escape") << QStringLiteral("screen reader") << QStringLiteral("escape");
        QTest::newRow("keyboard, escape") << QStringLiteral("keyboard") << QStringLiteral("escape");
    }
    void theInviteSheetClosesEachWayAndOnlyOpensWhereOneMayInvite()
    {
        QFETCH(QString, opener);
        QFETCH(QString, how);
        setUpModel();
        QVERIFY(open(kStudio, 1100)); // the person owns it
        QQuickItem *had = nullptr;
        if (opener == QLatin1String("tap")) {
            QVERIFY(tap("inviteButton"));
        } else if (opener == QLatin1String("keyboard")) {
            under("inviteButton")->forceActiveFocus(Qt::TabFocusReason);
            had = harness->window()->activeFocusItem();
            QTest::keyClick(harness->window(), Qt::Key_Space);
        } else {
            under("groupComposer")->forceActiveFocus();
            had = harness->window()->activeFocusItem();
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(under("inviteButton"));
            QVERIFY(face && face->actionInterface());
            face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QQuickItem *sheet = nullptr;
        QTRY_VERIFY((sheet = under("inviteSheet")) && sheet->isVisible());
        QCOMPARE(KeyboardReach::dialogName(under("inviteName")), QStringLiteral("Invite people"));
        QTRY_VERIFY2(KeyboardReach::within(harness->window()->activeFocusItem(), sheet),
                     qPrintable(QDebug::toString(harness->window()->activeFocusItem())));
        QVERIFY(KeyboardReach::tabStaysWithin(harness->window(), sheet, 12));
        if (how == QLatin1String("escape"))
            QTest::keyClick(harness->window(), Qt::Key_Escape);
        else
            QVERIFY(tap(under("inviteClose")));
        QTRY_VERIFY(!under("inviteSheet"));
        QVERIFY(!groups().showInvite());
        if (had)
            QTRY_COMPARE(harness->window()->activeFocusItem(), had);

        // Asked for anew, it does not come over a page where the person
        // may not invite.
        harness.reset();
        team().setMyRole(kAdvisory, GroupRole::guest);
        QVERIFY(open(kAdvisory, 1100));
        QVERIFY(!pageData()->canInvite());
        groups().setShowInvite(true);
        QVERIFY(harness->drawFrame());
        QVERIFY(!under("inviteSheet"));
    }

    void guestReadsAlongWithoutComposerOrSections()
    {
        setUpModel();
        team().setMyRole(kAdvisory, GroupRole::guest);
        QVERIFY(open(kAdvisory, 1100));
        QVERIFY(shows(under("guestNote")));
        QVERIFY(!shows(findUnder(under("groupComposer"), "groupField")));
        QVERIFY(!shows(under("sectionPicker")));
        QVERIFY(!shows(under("inviteButton")));
    }

    void tasksAndHelpersSlotsShowTheirViewOrAPlaceholder()
    {
        setUpModel();
        QVERIFY(open(kHarvest, 1100));
        QQuickItem *chat = under("groupChat");
        QQuickItem *field = findUnder(chat, "groupField");
        QQuickItem *send = findUnder(chat, "groupSend");
        QVERIFY(field && send);
        field->setProperty("text", QStringLiteral("Half a thought"));
        QVERIFY(tap("section_1"));
        QQuickItem *tasks = under("sectionSlot_GroupTasksTab");
        QTRY_VERIFY(tasks->property("shown").toBool());
        // The chat stays built and keeps its draft while another section
        // shows, and a screen reader finds none of it meanwhile.
        QCOMPARE(under("groupChat"), chat);
        QVERIFY(!chat->isVisible());
        for (QQuickItem *control : {field, send}) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(face && face->state().invisible, qPrintable(control->objectName()));
        }
        QVERIFY(tap("section_0"));
        QTRY_VERIFY(chat->isVisible());
        QCOMPARE(field->property("text").toString(), QStringLiteral("Half a thought"));
        QVERIFY(!QAccessible::queryAccessibleInterface(send)->state().invisible);
        // The page's one helpers model was given the person's role and loaded.
        QVERIFY(pageData()->agents());
        QTRY_VERIFY(!pageData()->agents()->agents().isEmpty());
    }

    void failedPageOffersTheRightWayOut()
    {
        setUpModel();
        harness = std::make_unique<QmlHarness>();
        QByteArray qml = R"(
import QtQuick
import VadiziRO
Rectangle { width: 900; height: 600; color: Calm.ground; GroupPage { anchors.fill: parent; groupId: "g-nosuchgroup1" } }
)";
        QVERIFY2(harness->loadData(qml), qPrintable(harness->errors()));
        page = harness->item(QStringLiteral("groupPage"));
        QTRY_VERIFY(shows(under("groupFailure")));
        QCOMPARE(text(under("groupFailure")),
                 QStringLiteral("That group is not available anymore. It may have been closed, or you were removed."));
        QCOMPARE(under("groupFailure")->property("action").toString(), QStringLiteral("Back to Home"));
        pictures("page-gone");
    }

    // The chrome ties the groups loops to the application's state, not to
    // whether the sidebar is on screen.
    void chromeFollowsTheApplicationState()
    {
        setUpModel();
        harness = std::make_unique<QmlHarness>();
        QVERIFY2(harness->loadData("import QtQuick\nimport VadiziRO\nItem { width: 300; height: 300\n"
                                   " property bool on: true\n"
                                   " Loader { active: parent.on; sourceComponent: GroupsChrome {} } }"),
                 qPrintable(harness->errors()));
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(groups().hasListTask());
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!groups().hasListTask());
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(groups().hasListTask());
        // The sidebar goes away: the loops keep running while the app is active.
        harness->root()->setProperty("on", false);
        QTRY_VERIFY(!harness->find(QStringLiteral("groupsChrome")));
        QVERIFY(harness->drawFrame());
        QVERIFY(groups().hasListTask());
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!groups().hasListTask());
    }
};

VEZARU_TEST_GUI_MAIN(TestGroupPage)
#include "tst_grouppage.moc"
