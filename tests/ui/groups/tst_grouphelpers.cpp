// The Helpers tab against the stand-in: the owner adds helpers (a clash,
// "Use it anyway", a drawn name), renames, steers, pauses and removes one;
// who sees which controls follows the person's role.
#include "GroupHelpersViewFixture.h"
#include "KeyboardReach.h"
#include "TestMain.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/GroupHelperDraft.h"
#include "groups/GroupHelpersListModel.h"

using namespace TeamSampleIds;

class TestGroupHelpersView : public QObject, GroupHelpersViewFixture
{
    Q_OBJECT

    QQuickItem *card(int row)
    {
        // The card is looked up by the id in that model row, not by its place on screen. A rename
        // therefore leads to the same card, and after a removal row 0 leads to the next helper.
        const QString id = area().helperList()->get(row).value(QStringLiteral("helperId")).toString();
        return at(QStringLiteral("helperCard_") + id);
    }
    bool cardsShown(int count)
    {
        // The count is tested first, so card() is asked only for a row the model has. Waiting for
        // the last card as well covers the moment when the row exists but its item is not built
        // yet. The count must be at least 1, as 0 would ask for row -1.
        return settleUntil([&] { return area().helperCount() == count && card(count - 1) != nullptr; });
    }
    QList<GroupAgent> served() { return *team().agents(kStudio); }

private Q_SLOTS:
    // Qt drops this setting when a test function ends, so it is made here before each one. Any
    // matching QML warning then fails the test that caused it.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }
    void cleanup()
    {
        // The window goes before f, which holds the server, so no live item outlasts what it talks
        // to.
        harness.reset();
        f.reset();
    }

    void theOwnerAddsHelpers()
    {
        QVERIFY(openGroup(kStudio));
        QVERIFY(loadTab("GroupHelpersTab"));
        // Has to come before the wait for the cards: the loading state shows only until the first
        // answer is in.
        QVERIFY(showing(at(QStringLiteral("helpersLoading"))));
        QVERIFY(cardsShown(1));
        QVERIFY(!showing(at(QStringLiteral("helpersOwnerOnly"))));
        QVERIFY(save(QStringLiteral("helpers-owner")));

        // A typed name that clashes: the sentence and "Use it anyway".
        QVERIFY(click(QStringLiteral("helpersHeaderAdd")));
        QTRY_VERIFY(popupOpen(QStringLiteral("addHelperSheet")));
        QVERIFY(save(QStringLiteral("add-helper-sheet")));
        // This pointer is used again after the sheet has closed and reopened, so the test relies
        // on the sheet keeping its field.
        QQuickItem *typed = onOverlay(QStringLiteral("pickerTyped"));
        QVERIFY(type(typed, QStringLiteral("nell")));
        QVERIFY(showing(onOverlay(QStringLiteral("pickerNameRule"))));
        QVERIFY(!onOverlay(QStringLiteral("addHelperAdd"))->isEnabled());
        // Typing replaces what was there, and the spaces around the name are dropped: " Nell "
        // after "nell" shows as "Nell". The capital letter satisfies the rule that "nell" broke,
        // so Add can be clicked.
        QVERIFY(type(typed, QStringLiteral(" Nell ")));
        QCOMPARE(text(onOverlay(QStringLiteral("pickerName"))), QStringLiteral("Nell"));
        QVERIFY(clickOverlay(QStringLiteral("addHelperAdd")));
        QTRY_VERIFY(showing(onOverlay(QStringLiteral("addHelperUseAnyway"))));
        QCOMPARE(text(onOverlay(QStringLiteral("addHelperProblem"))),
                 QStringLiteral("Another helper here already starts with N."));
        QVERIFY(save(QStringLiteral("add-helper-clash")));
        // Another typed name takes the clash back; "Use it anyway" sends the name chosen.
        QVERIFY(type(typed, QStringLiteral("Nessa")));
        QVERIFY(!showing(onOverlay(QStringLiteral("addHelperUseAnyway"))));
        // "Nessa" starts with N just like Noodle, so the plain Add is refused a second time.
        // Accepting a clash is a separate step for each name.
        QVERIFY(clickOverlay(QStringLiteral("addHelperAdd")));
        QTRY_VERIFY(showing(onOverlay(QStringLiteral("addHelperUseAnyway"))));
        QVERIFY(clickOverlay(QStringLiteral("addHelperUseAnyway")));
        QTRY_VERIFY(!popupOpen(QStringLiteral("addHelperSheet")));
        QVERIFY(cardsShown(2));
        QCOMPARE(served().last().name, QStringLiteral("Nessa"));
        QCOMPARE(text(at(QStringLiteral("helperName"), card(1))), QStringLiteral("Nessa"));

        // Nothing typed: a roll, and the helper gets the drawn name shown.
        QVERIFY(click(QStringLiteral("helpersHeaderAdd")));
        QTRY_VERIFY(popupOpen(QStringLiteral("addHelperSheet")));
        QVERIFY(text(typed).isEmpty());
        QVERIFY(showing(onOverlay(QStringLiteral("pickerNameHint"))));
        const QString before = text(onOverlay(QStringLiteral("pickerName")));
        QVERIFY(clickOverlay(QStringLiteral("pickerRoll")));
        const QString drawn = text(onOverlay(QStringLiteral("pickerName")));
        QVERIFY(drawn != before);
        QCOMPARE(drawn, area().helperDraft()->shownName());
        QVERIFY(clickOverlay(QStringLiteral("kindTile_2"))); // project: another drawn name
        const QString project = text(onOverlay(QStringLiteral("pickerName")));
        QCOMPARE(text(onOverlay(QStringLiteral("kindPurpose"))), QStringLiteral("Keeps the project's tasks moving."));
        QVERIFY(clickOverlay(QStringLiteral("addHelperAdd")));
        // A drawn name may share an initial with a helper already there.
        QTRY_VERIFY(!area().helperDraft()->busy());
        // Whether the drawn name clashes differs from run to run, so both ways are allowed. The
        // flag means something only once busy has dropped; read earlier, it could miss the clash
        // and leave the sheet open.
        if (area().helperDraft()->clash())
            QVERIFY(clickOverlay(QStringLiteral("addHelperUseAnyway")));
        QTRY_VERIFY(!popupOpen(QStringLiteral("addHelperSheet")));
        QVERIFY(cardsShown(3));
        QCOMPARE(served().last().name, project);
        // The expected value is wrapped in the type of the field because QCOMPARE wants the same
        // type on both sides.
        QCOMPARE(served().last().kind, GroupAgentKind(GroupAgentKind::project));
    }

    void theOwnerSteersAHelper()
    {
        QVERIFY(openGroup(kStudio));
        team().addAgent(kStudio, QStringLiteral("Olive"), AgentAutonomy::taps, false, QStringLiteral("egg"), QString());
        QVERIFY(loadTab("GroupHelpersTab"));
        QVERIFY(cardsShown(2));
        // The same item is used to the end of the test, although the helper soon has another name.
        // That works only while renaming and the other changes update the card in place instead of
        // building a new one.
        QQuickItem *noodle = card(0);

        // A rename that clashes keeps the person's name in the field.
        QVERIFY(click(QStringLiteral("helperChangeName"), noodle));
        QQuickItem *field = at(QStringLiteral("renameField"), noodle);
        QCOMPARE(text(at(QStringLiteral("renameFieldInput"), noodle)), QStringLiteral("Noodle"));
        QVERIFY(type(field, QStringLiteral("oscar")));
        QVERIFY(showing(at(QStringLiteral("renameRule"), noodle)));
        QVERIFY(!at(QStringLiteral("renameSave"), noodle)->isEnabled());
        QVERIFY(type(field, QStringLiteral("Oscar")));
        QVERIFY(click(QStringLiteral("renameSave"), noodle));
        QTRY_VERIFY(showing(at(QStringLiteral("renameUseAnyway"), noodle)));
        QCOMPARE(text(at(QStringLiteral("helperNote"), noodle)),
                 QStringLiteral("Another helper here already starts with O."));
        QCOMPARE(text(at(QStringLiteral("renameFieldInput"), noodle)), QStringLiteral("Oscar"));
        QTRY_VERIFY(at(QStringLiteral("renameSave"), noodle)->opacity() > 0.9); // enabled again, faded in
        QVERIFY(save(QStringLiteral("helper-rename-clash")));
        QVERIFY(click(QStringLiteral("renameUseAnyway"), noodle));
        QTRY_VERIFY(!showing(at(QStringLiteral("renameEditor"), noodle)));
        // The editor closes once the new name is accepted, so the stored name is compared without
        // another wait.
        QCOMPARE(served().at(0).name, QStringLiteral("Oscar"));
        QCOMPARE(text(at(QStringLiteral("helperName"), noodle)), QStringLiteral("Oscar"));
        QVERIFY(!showing(at(QStringLiteral("helperNote"), noodle)));

        // A roll with the editor open puts the drawn name into the field.
        QVERIFY(click(QStringLiteral("helperChangeName"), noodle));
        QVERIFY(click(QStringLiteral("renameRoll"), noodle));
        QTRY_VERIFY(served().at(0).name != QStringLiteral("Oscar"));
        QTRY_COMPARE(text(at(QStringLiteral("renameFieldInput"), noodle)), served().at(0).name);
        QVERIFY(click(QStringLiteral("renameCancel"), noodle));

        // Autonomy and one ask-me-first switch.
        QVERIFY(click(QStringLiteral("helperAutonomy_1"), noodle));
        // The sentence must follow the click at once, while the stored value below is waited for.
        QCOMPARE(text(at(QStringLiteral("helperAutonomyNote"), noodle)),
                 QStringLiteral("It creates tasks, nudges people and posts in the group by itself. "
                                "A short list of things always waits for the owner to tap Approve."));
        QTRY_COMPARE(served().at(0).autonomy, AgentAutonomy(AgentAutonomy::automatic));
        // A second change while the first is on its way is refused; wait for its answer.
        QTRY_VERIFY(!noodle->property("working").toBool());
        QVERIFY(!showing(at(QStringLiteral("helperNote"), noodle)));
        QVERIFY(click(QStringLiteral("floorSwitch_delete"), noodle));
        QCOMPARE(text(at(QStringLiteral("floorState_delete"), noodle)),
                 QStringLiteral("Turned off for this helper. It may do this on its own."));
        // The floor may be absent, so it is tested before it is read. With deleting off and money
        // still on, the switch is shown to have changed its own entry and not the rest.
        QTRY_VERIFY(served().at(0).floor && !served().at(0).floor->deleting);
        QVERIFY(served().at(0).floor->money);

        // Pause, then resume.
        QTRY_VERIFY(!noodle->property("working").toBool());
        QVERIFY(click(QStringLiteral("helperPause"), noodle));
        QVERIFY(showing(at(QStringLiteral("helperPausedChip"), noodle)));
        QTRY_VERIFY(served().at(0).paused);
        QTRY_VERIFY(!noodle->property("working").toBool());
        QVERIFY(save(QStringLiteral("helper-paused")));
        QVERIFY(click(QStringLiteral("helperResume"), noodle));
        QTRY_VERIFY(!served().at(0).paused);
        QVERIFY(!showing(at(QStringLiteral("helperPausedChip"), noodle)));

        // Remove after the confirmation; keeping it first changes nothing.
        QTRY_VERIFY(!noodle->property("working").toBool());
        QVERIFY(click(QStringLiteral("helperRemove"), noodle));
        QTRY_VERIFY(popupOpen(QStringLiteral("removeHelperConfirm")));
        QVERIFY(save(QStringLiteral("remove-helper-confirm")));
        QVERIFY(clickOverlay(QStringLiteral("removeHelperKeep")));
        QTRY_VERIFY(!popupOpen(QStringLiteral("removeHelperConfirm")));
        QCOMPARE(area().helperCount(), 2);
        QVERIFY(click(QStringLiteral("helperRemove"), noodle));
        QTRY_VERIFY(popupOpen(QStringLiteral("removeHelperConfirm")));
        QVERIFY(clickOverlay(QStringLiteral("removeHelperConfirmed")));
        QTRY_COMPARE(served().size(), 1);
        QCOMPARE(area().helperCount(), 1);
    }

    // A helper paused and removed from the keyboard: Pause keeps it while it
    // runs; the question takes the keyboard and
    // gives it back to Remove, with its ring, as it closes; once the card
    // goes the keyboard is on the next helper's first control.
    void removingAHelperFromTheKeyboard()
    {
        QVERIFY(openGroup(kStudio));
        team().addAgent(kStudio, QStringLiteral("Olive"), AgentAutonomy::taps, false, QStringLiteral("egg"), QString());
        QVERIFY(loadTab("GroupHelpersTab"));
        QVERIFY(cardsShown(2));
        QQuickItem *noodle = card(0);
        // Taken before the removal, to prove later that the remaining card is this very item and
        // was not built anew.
        QQuickItem *olive = card(1);
        QQuickWindow *window = harness->window();
        QQuickItem *remove = at(QStringLiteral("helperRemove"), noodle);
        QString notOn;
        // Paused from the keyboard, the button spins and keeps it meanwhile.
        QQuickItem *pause = at(QStringLiteral("helperPause"), noodle);
        QVERIFY(KeyboardReach::tabTo(window, pause));
        // Set before the key press, so the answer cannot slip through first. Held back, it keeps
        // the card working long enough to check the busy button, the focus and the disabled
        // Remove.
        f->server->holdAnswers(QStringLiteral("/api/team/groups/%1/agents/%2/pause").arg(kStudio, served().at(0).id));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(noodle->property("working").toBool());
        QVERIFY(pause->property("busy").toBool());
        QCOMPARE(window->activeFocusItem(), pause);
        QVERIFY(!remove->isEnabled());
        f->server->releaseHeld();
        QTRY_VERIFY(!noodle->property("working").toBool());
        QVERIFY(served().at(0).paused);
        QCOMPARE(window->activeFocusItem(), pause);
        // ringOnlyOn returns an empty text when the ring is where it should be, and otherwise the
        // words that explain the failure. They are kept in notOn so the message can print them.
        QVERIFY2((notOn = KeyboardReach::ringOnlyOn(pause)).isEmpty(), qPrintable(notOn));

        QVERIFY(KeyboardReach::tabTo(window, remove));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(popupOpen(QStringLiteral("removeHelperConfirm")));
        QVERIFY(KeyboardReach::tabTo(window, onOverlay(QStringLiteral("removeHelperKeep")), 4));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(!popupOpen(QStringLiteral("removeHelperConfirm")));
        QCOMPARE(window->activeFocusItem(), remove);
        QTRY_VERIFY2((notOn = KeyboardReach::ringOnlyOn(remove)).isEmpty(), qPrintable(notOn));

        // No tabbing is needed, because closing the question has just put the keyboard back on
        // Remove.
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(popupOpen(QStringLiteral("removeHelperConfirm")));
        QVERIFY(KeyboardReach::tabTo(window, onOverlay(QStringLiteral("removeHelperConfirmed")), 4));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(served().size(), 1);
        // From here on the pointers into the removed helper's card must not be used; only olive is
        // still valid.
        QTRY_VERIFY(cardsShown(1) && card(0) == olive);
        QCOMPARE(window->activeFocusItem(), at(QStringLiteral("helperChangeName"), olive));
        QTRY_VERIFY2((notOn = KeyboardReach::ringOnlyOn(window->activeFocusItem())).isEmpty(), qPrintable(notOn));
    }

    void controlsFollowTheRole_data()
    {
        // The role travels as a plain number and is turned back into a GroupRole when the group is
        // opened.
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("owner");
        QTest::newRow("owner") << int(GroupRole::owner) << true;
        QTest::newRow("manager") << int(GroupRole::manager) << false;
        QTest::newRow("member") << int(GroupRole::member) << false;
        QTest::newRow("guest") << int(GroupRole::guest) << false;
    }
    void controlsFollowTheRole()
    {
        QFETCH(int, role);
        QFETCH(bool, owner);
        QVERIFY(openGroup(kStudio, GroupRole(GroupRole::Value(role))));
        QVERIFY(loadTab("GroupHelpersTab"));
        QVERIFY(cardsShown(1));
        QQuickItem *noodle = card(0);
        QCOMPARE(showing(at(QStringLiteral("helpersHeaderAdd"))), owner);
        QCOMPARE(showing(at(QStringLiteral("helpersOwnerOnly"))), !owner);
        QCOMPARE(showing(at(QStringLiteral("helperChangeName"), noodle)), owner);
        QCOMPARE(showing(at(QStringLiteral("helperAutonomy"), noodle)), owner);
        // The reverse of the chooser above: everyone but the owner gets the autonomy as a label,
        // so exactly one of the two shows.
        QCOMPARE(showing(at(QStringLiteral("helperAutonomyLabel"), noodle)), !owner);
        QCOMPARE(showing(at(QStringLiteral("helperFloor"), noodle)), owner);
        QCOMPARE(showing(at(QStringLiteral("helperFloorUnreadable"), noodle)), false);
        QCOMPARE(showing(at(QStringLiteral("helperActions"), noodle)), owner);
        if (role == int(GroupRole::member))
            QVERIFY(save(QStringLiteral("helpers-member")));

        // With no helper: the owner's text and button, or the member's text.
        team().setMyRole(kStudio, GroupRole::owner);
        QVERIFY(team().removeAgent(kStudio, served().at(0).id));
        team().setMyRole(kStudio, GroupRole(GroupRole::Value(role)));
        area().loadHelpers();
        QTRY_VERIFY(showing(at(QStringLiteral("helpersEmpty"))));
        QCOMPARE(showing(at(QStringLiteral("helpersEmptyAdd"))), owner);
        QCOMPARE(text(at(QStringLiteral("helpersEmptyBody"))),
                 owner ? QStringLiteral(
                     "A helper keeps an eye on the goals and the tasks. You choose how much it does on its own.")
                       : QStringLiteral("This group does not have a helper yet. The owner can add one."));
        // Hidden for the owner as well: with no helpers, the empty state's own button takes its
        // place.
        QVERIFY(!showing(at(QStringLiteral("helpersHeaderAdd"))));
        if (owner)
            QVERIFY(save(QStringLiteral("helpers-empty-owner")));
    }
};

VEZARU_TEST_GUI_MAIN(TestGroupHelpersView)
#include "tst_grouphelpers.moc"
