#include "GroupsViewFixture.h"
#include "KeyboardReach.h"
#include "TestMain.h"
#include "groups/GroupAgentsModel.h"
#include "groups/GroupsCopy.h"
#include "groups/GroupsModel.h"

#include <algorithm>

using namespace TeamSampleIds;

// The create-group sheet beside the sidebar's groups section, as the window
// shows them; closing only counts the asks.
static const QByteArray createView = R"qml(
import QtQuick
import VadiziRO

Rectangle {
    id: view
    width: 980
    height: 960
    color: Calm.ground
    property int closes: 0
    property bool wantsHelper: false
    GroupsSidebarSection {
        objectName: "section"
        width: 240
    }
    Loader {
        objectName: "sheetLoader"
        x: 250
        width: 730
        height: parent.height
        active: view.closes === 0
        sourceComponent: CreateGroupSheet {
            wantsHelper: view.wantsHelper
            onCloseRequested: view.closes++
        }
    }
}
)qml";

// QObject stands first among the bases because moc requires it. The form exists just while closes
// is 0, since the Loader is bound to that, so form() must not be used once the sheet has closed.
class TestCreateGroupSheet : public QObject, GroupsViewFixture
{
    Q_OBJECT

    QObject *form() { return object(QStringLiteral("createForm")); }
    // The counter sits on the view's root, outside the Loader, and so outlives the sheet that
    // raised it.
    int closes() { return harness->root()->property("closes").toInt(); }
    // Whether the item lies inside the sheet's scrolled part.
    bool inSight(const QString &name)
    {
        QQuickItem *target = item(name);
        QQuickItem *scroll = item(QStringLiteral("createScroll"));
        if (!target || !scroll || !target->isVisible())
            return false;
        // Both boxes are mapped to the scene so that they can be compared. The whole item has to
        // lie inside: with a scroll area from 100 to 500, an item from 480 to 520 is not in sight.
        const QRectF box = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
        return scroll->mapRectToScene(QRectF(0, 0, scroll->width(), scroll->height())).contains(box);
    }
    void fillRow(int row, const QString &name, const QString &email)
    {
        const QString prefix = QStringLiteral("inviteRow") + QString::number(row);
        // An empty argument leaves its field untouched; it does not clear it.
        if (!name.isEmpty())
            type(prefix + QStringLiteral("NameInput"), name);
        if (!email.isEmpty())
            type(prefix + QStringLiteral("EmailInput"), email);
    }

private Q_SLOTS:
    void init()
    {
        // Set before any view is loaded, so warnings raised while loading count too.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
        QVERIFY(start());
    }
    void cleanup() { stop(); }

    void createsWithAnInvitationAndOpensTheGroup()
    {
        QVERIFY(load(createView));
        QVERIFY(harness->property(QStringLiteral("createName"), "fieldFocus").toBool());
        QCOMPARE(text(QStringLiteral("createGo")), QStringLiteral("Create group"));
        QVERIFY(!enabled(QStringLiteral("createGo")));
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/create-sheet-empty")));

        type(QStringLiteral("createNameInput"), QStringLiteral("Garden Club"));
        // Picking a kind fills the description. Nothing is typed there, so the text checked on the
        // made group comes from this click.
        QVERIFY(click(QStringLiteral("kind_friends")));
        fillRow(0, QStringLiteral("Lena"), QStringLiteral("lena@example.com"));
        // The button's title counts the filled invitation rows: none above, one here.
        QCOMPARE(text(QStringLiteral("createGo")), QStringLiteral("Create and invite 1 person"));
        QVERIFY(enabled(QStringLiteral("createGo")));
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/create-sheet-filled")));

        QVERIFY(click(QStringLiteral("createGo")));
        // Creating runs asynchronously, and the close marks its end. The lookups below rely on
        // this wait.
        QTRY_COMPARE(closes(), 1);
        // Taken from the model's selection, as the form went away with the sheet.
        const QString id = groups().selectedIdText();
        QVERIFY(!id.isEmpty());
        const auto made = groups().group(id);
        QVERIFY(made);
        QCOMPARE(made->name, QStringLiteral("Garden Club"));
        QCOMPARE(made->description, QStringLiteral("People who keep in touch and help each other."));
        // The group's page is what the window shows now.
        QCOMPARE(f->model->route().size(), 1);
        QCOMPARE(f->model->route().first().id(), id);
        // The page may load after the sheet has closed, so its pointer is checked before its
        // members on each try.
        QTRY_VERIFY(groups().page()
                    && std::any_of(groups().page()->members.cbegin(), groups().page()->members.cend(),
                                   [](const TeamMember &m) { return m.name == QLatin1String("Lena"); }));

        // The sidebar lists it; its row opens it.
        QTRY_VERIFY(item(QStringLiteral("groupRow_") + id));
        QCOMPARE(attached(QStringLiteral("groupRow_") + id, "Accessible.name"), QStringLiteral("Garden Club"));
        QTRY_VERIFY(item(QStringLiteral("groupRow_") + id)->property("selected").toBool());
        QVERIFY(click(QStringLiteral("groupRow_") + kHarvest));
        QTRY_VERIFY(item(QStringLiteral("groupRow_") + kHarvest)->property("selected").toBool());
        // The selection moves and does not add up: one row lets go when the other takes it.
        QVERIFY(!item(QStringLiteral("groupRow_") + id)->property("selected").toBool());
        QVERIFY(click(QStringLiteral("groupRow_") + id));
        QTRY_VERIFY(item(QStringLiteral("groupRow_") + id)->property("selected").toBool());
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/sidebar-section")));
    }

    void createsWithAFirstHelper()
    {
        QVERIFY(load(createView));
        // The probe finds a group the person owns, so the helper card shows.
        QTRY_VERIFY(form()->property("helperOffered").toBool());
        QVERIFY(shown(QStringLiteral("helperCard")));
        QVERIFY(!shown(QStringLiteral("helperPicker")));
        // The panel's height follows the helper choice: 700 while the picker is hidden, and 880
        // once it shows.
        QCOMPARE(item(QStringLiteral("createGroupSheetPanel"))->height(), 700.0);
        QVERIFY(click(QStringLiteral("helperSwitch")));
        QVERIFY(form()->property("wantsHelper").toBool());
        QVERIFY(shown(QStringLiteral("helperPicker")));
        QCOMPARE(item(QStringLiteral("createGroupSheetPanel"))->height(), 880.0);

        type(QStringLiteral("createNameInput"), QStringLiteral("Book Circle"));
        QVERIFY(enabled(QStringLiteral("createGo")));
        // A typed name breaking the rule holds the button back.
        type(QStringLiteral("helperTypedInput"), QStringLiteral("bob"));
        QVERIFY(!enabled(QStringLiteral("createGo")));
        // Three letters fit the length of 2 to 16; it is the small first letter that breaks the
        // rule.
        QCOMPARE(text(QStringLiteral("helperNameRule")),
                 QStringLiteral("A name is one word of 2 to 16 letters, starting with a capital."));
        // Setting the property replaces the whole name, where more keys would add to the "bob"
        // already in the field.
        form()->setProperty("helperTyped", QStringLiteral("Pia"));
        QVERIFY(enabled(QStringLiteral("createGo")));
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/create-sheet-helper")));

        QVERIFY(click(QStringLiteral("createGo")));
        QTRY_COMPARE(closes(), 1);
        const QString id = groups().selectedIdText();
        QVERIFY(!id.isEmpty());
        GroupAgentsModel *agents = groups().agentsModel(id, this);
        awaitTask(agents->loadAgents());
        // Exactly one helper is expected, under the last name given and with no trace of the
        // refused one.
        QCOMPARE(agents->agents().size(), 1);
        QCOMPARE(agents->agents().first().name, QStringLiteral("Pia"));
    }

    void aHelperNameClashKeepsTheGroupAndCanBeForced()
    {
        // Group ids count up, so the next group's helper path is known.
        const auto probe = awaitTask(groups().create(QStringLiteral("Probe"), QString(), {}));
        QVERIFY(probe.isDone());
        // The number after "g-" is raised by one and padded to 12 digits again: g-000000000007
        // gives g-000000000008. This holds as long as no other group is made before the sheet
        // makes its own.
        const QString next
            = QStringLiteral("g-%1").arg(probe.value().group.id.mid(2).toLongLong() + 1, 12, 10, QLatin1Char('0'));
        const QString agentsPath = QStringLiteral("/api/team/groups/") + next + QStringLiteral("/agents");
        const QByteArray clash = R"({"reason":"name-conflict","error":"Another helper here already starts with P."})";
        // The refusal has to be in place before the sheet sends its request. It serves one
        // request: the second clash below needs a new one, and the forced try, with none scripted,
        // goes through.
        f->server->scriptReply(agentsPath, 409, clash);

        // The replacement works on a copy of the shared view and changes the root's property. The
        // sheet takes its value from there, so it starts with the helper already wanted.
        QVERIFY(load(QByteArray(createView).replace("wantsHelper: false", "wantsHelper: true")));
        QTRY_VERIFY(form()->property("helperOffered").toBool());
        QVERIFY(shown(QStringLiteral("helperPicker")));
        type(QStringLiteral("createNameInput"), QStringLiteral("Clash"));
        form()->setProperty("helperTyped", QStringLiteral("Pia"));
        QVERIFY(click(QStringLiteral("createGo")));
        QTRY_VERIFY(shown(QStringLiteral("helperFailure")));
        // Why the helper did not come scrolls into sight.
        QTRY_VERIFY(inSight(QStringLiteral("helperFailure")));
        // The group exists despite the refusal, and its id matches the predicted one. Without that
        // match, the scripted reply would have sat on another group's path.
        QCOMPARE(form()->property("madeId").toString(), next);
        // The sheet stays open, since the person still has to choose what happens with the helper.
        QCOMPARE(closes(), 0);
        QCOMPARE(text(QStringLiteral("helperFailureText")),
                 QStringLiteral("Another helper here already starts with P."));
        QVERIFY(shown(QStringLiteral("helperUseAnyway")));
        // The group is already made, so the button that used to cancel now leads to it. For the
        // same reason the name is locked, while the main button offers another try.
        QCOMPARE(text(QStringLiteral("createCancel")), QStringLiteral("Go to the group"));
        QCOMPARE(item(QStringLiteral("createGo"))->property("title").toString(), QStringLiteral("Try again"));
        QVERIFY(!enabled(QStringLiteral("createName")));
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/create-sheet-helper-clash")));

        // Editing the name takes the clash away; trying again clashes again.
        form()->setProperty("helperTyped", QStringLiteral("Piet"));
        // The failure belongs to the name that was tried, so it hides as soon as the name changes,
        // before any new request.
        QVERIFY(!shown(QStringLiteral("helperFailure")));
        // Scripted again before the click; otherwise the new name would be accepted and the button
        // to use it anyway would not come back.
        f->server->scriptReply(agentsPath, 409, clash);
        QVERIFY(click(QStringLiteral("createGo")));
        QTRY_VERIFY(inSight(QStringLiteral("helperUseAnyway")));
        QVERIFY(click(QStringLiteral("helperUseAnyway")));
        QTRY_COMPARE(closes(), 1);
        // Still the id from the first attempt: the two further tries made no second group.
        QCOMPARE(f->model->route().first().id(), next);
        GroupAgentsModel *agents = groups().agentsModel(next, this);
        awaitTask(agents->loadAgents());
        // The two refused attempts left no helper behind; the forced one is all there is.
        QCOMPARE(agents->agents().size(), 1);
        QCOMPARE(agents->agents().first().name, QStringLiteral("Piet"));
    }

    void aRefusedInvitationShowsWhatDidNotGo()
    {
        QVERIFY(load(createView));
        type(QStringLiteral("createNameInput"), QStringLiteral("Twice"));
        // An address without a name is enough for an invitation, while a name without an address
        // is not.
        fillRow(0, QString(), QStringLiteral("same@example.com"));
        QVERIFY(click(QStringLiteral("createAddPerson")));
        fillRow(1, QStringLiteral("Again"), QStringLiteral("same@example.com"));
        // The count goes by rows and not by distinct addresses, so the repeated one makes two. The
        // duplicate does not hold the button back; it comes up in the result instead.
        QCOMPARE(text(QStringLiteral("createGo")), QStringLiteral("Create and invite 2 people"));
        QVERIFY(click(QStringLiteral("createGo")));
        QTRY_VERIFY(form()->property("resultShown").toBool());
        // Closing here would hide which invitations failed, so the sheet stays and shows its
        // result in place of the form fields.
        QCOMPARE(closes(), 0);
        QVERIFY(shown(QStringLiteral("createResult")));
        QVERIFY(!shown(QStringLiteral("createName")));
        QVERIFY(text(QStringLiteral("createSummary")).contains(QStringLiteral("These did not go: same@example.com")));
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/create-sheet-result")));
        // Read before the click, because opening the group closes the sheet and unloads the form.
        const QString id = form()->property("madeId").toString();
        QVERIFY(click(QStringLiteral("createOpen")));
        QTRY_COMPARE(closes(), 1);
        QCOMPARE(f->model->route().first().id(), id);
    }

    void theRowsCheckTheirAddresses()
    {
        QVERIFY(load(createView));
        type(QStringLiteral("createNameInput"), QStringLiteral("Rows"));
        // A name without an address is refused.
        fillRow(0, QStringLiteral("Nobody"), QString());
        QVERIFY(shown(QStringLiteral("createCheckAddresses")));
        QVERIFY(!enabled(QStringLiteral("createGo")));
        // Removing the sole row blanks it and does not leave the list empty, so its name input can
        // still be read below.
        QVERIFY(click(QStringLiteral("inviteRow0Remove")));
        QVERIFY(!shown(QStringLiteral("createCheckAddresses")));
        QCOMPARE(text(QStringLiteral("inviteRow0NameInput")), QString());
        // A wholly blank row is ignored, so the group's name alone is enough to create.
        QVERIFY(enabled(QStringLiteral("createGo")));
        // Ten rows at most.
        // Each new row scrolls into sight with the control under it.
        for (int i = 1; i < 10; ++i) {
            // One row is there already, so the nine rounds from 1 to 9 make ten rows, numbered 0
            // to 9. Each round waits until the button is in sight, since a click on a spot still
            // scrolled away would miss it.
            QTRY_VERIFY(inSight(QStringLiteral("createAddPerson")));
            QVERIFY(click(QStringLiteral("createAddPerson")));
        }
        QTRY_VERIFY(!shown(QStringLiteral("createAddPerson")));
        QTRY_VERIFY(inSight(QStringLiteral("inviteRow9Remove")));
        QVERIFY(click(QStringLiteral("inviteRow9Remove")));
        // With nine rows left, there is room for another, and the button returns.
        QVERIFY(shown(QStringLiteral("createAddPerson")));
        // A row's role comes from its menu.
        item(QStringLiteral("createScroll"))->setProperty("contentY", 0);
        // The added rows had scrolled the list down; back at the top, row 0 can be clicked again.
        QTRY_VERIFY(inSight(QStringLiteral("inviteRow0Role")));
        QVERIFY(click(QStringLiteral("inviteRow0Role")));
        QTRY_VERIFY(shown(QStringLiteral("inviteRow0Role_Guest")));
        QVERIFY(click(QStringLiteral("inviteRow0Role_Guest")));
        // The role comes out of QML as a number, so the enum value is compared as an int.
        QTRY_COMPARE(item(QStringLiteral("inviteRow0Role"))->property("role").toInt(), int(GroupRole::guest));
    }

    // The invitation rows from the keyboard: Tab reaches "Add another
    // person", each row's part and its remove, named for a screen reader; a
    // part picked gives the keyboard back to its picker, and a row removed
    // hands it to the next row's name, the only row's on to the add button.
    void theRowsWorkFromTheKeyboard()
    {
        QVERIFY(load(createView));
        QQuickWindow *window = harness->window();
        // Looks up the focus at each call, so it names the item that holds it at that moment.
        const auto said = [&] { return KeyboardReach::spokenName(window->activeFocusItem()); };
        type(QStringLiteral("createNameInput"), QStringLiteral("Keys"));
        QVERIFY(KeyboardReach::tabTo(window, item(QStringLiteral("createAddPerson"))));
        QCOMPARE(said(), QStringLiteral("Add another person"));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(item(QStringLiteral("inviteRow1")));
        // Two different people are filled in, so that after a removal the remaining name tells
        // which row went.
        fillRow(0, QStringLiteral("Lena"), QStringLiteral("lena@example.com"));
        fillRow(1, QStringLiteral("Omar"), QStringLiteral("omar@example.com"));

        QQuickItem *role = item(QStringLiteral("inviteRow0Role"));
        QVERIFY(KeyboardReach::tabTo(window, role));
        // The spoken name carries the current choice as well; Member is what a row starts with.
        QCOMPARE(said(), QStringLiteral("Their part, Member"));
        QTest::keyClick(window, Qt::Key_Return);
        QQuickItem *guest = nullptr;
        // The lookup is repeated on each try because the menu's entry may not exist until the menu
        // has opened. The assignment keeps the item found last for the steps below.
        QTRY_VERIFY((guest = item(QStringLiteral("inviteRow0Role_Guest"))) && guest->isVisible());
        QVERIFY(KeyboardReach::tabTo(window, guest, 6));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(role->property("role").toInt(), int(GroupRole::guest));
        // Had the menu kept the focus or dropped it, the Tab that follows would start from
        // somewhere else than this row.
        QCOMPARE(window->activeFocusItem(), role);

        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), item(QStringLiteral("inviteRow0Remove")));
        QCOMPARE(said(), QStringLiteral("Remove this person"));
        QTest::keyClick(window, Qt::Key_Space);
        // Rows are numbered by position: with Lena gone, Omar moves up from row 1 to row 0, and
        // the focus lands on his name.
        QTRY_COMPARE(text(QStringLiteral("inviteRow0NameInput")), QStringLiteral("Omar"));
        QCOMPARE(window->activeFocusItem(), item(QStringLiteral("inviteRow0NameInput")));

        // The only row gives way to a blank one.
        QVERIFY(KeyboardReach::tabTo(window, item(QStringLiteral("inviteRow0Remove")), 4));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(text(QStringLiteral("inviteRow0EmailInput")), QString());
        // No row follows that could take the focus, so it goes to the add button and not into the
        // blank row.
        QCOMPARE(window->activeFocusItem(), item(QStringLiteral("createAddPerson")));
    }

    void theNameMustFit()
    {
        QVERIFY(load(createView));
        // 81 is the first length over the limit of 80.
        form()->setProperty("name", QString(81, QLatin1Char('a')));
        QCOMPARE(text(QStringLiteral("createMessage")), QStringLiteral("Keep the name to 80 characters."));
        QVERIFY(!enabled(QStringLiteral("createGo")));
        // Three spaces are well within the limit but make no name: creating stays barred, this
        // time without a message.
        form()->setProperty("name", QStringLiteral("   "));
        QVERIFY(!shown(QStringLiteral("createMessage")));
        QVERIFY(!enabled(QStringLiteral("createGo")));
        // Return does nothing while creating is not allowed.
        item(QStringLiteral("createNameInput"))->forceActiveFocus();
        QTest::keyClick(harness->window(), Qt::Key_Return);
        // A creation started by Return would show here as busy.
        QVERIFY(!form()->property("busy").toBool());
        QTest::keyClick(harness->window(), Qt::Key_Escape);
        // Escape asks for a close even though the form is not ready. The count of exactly 1 also
        // shows that Return had not asked for one.
        QCOMPARE(closes(), 1);
    }

    // The kind chips and what they leave in the description.
    void theKindFillsTheDescriptionUnlessWritten_data()
    {
        // A row gives the description written beforehand, the kinds clicked in order, and the
        // description that must stand at the end.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("about");
        const QString board = QStringLiteral("Board members who meet, decide and follow up on what was agreed.");
        const QString team = QStringLiteral("A team working on something together.");
        QTest::newRow("empty, board") << QString() << QStringList{QStringLiteral("board")} << board;
        // The first kind's text gives way to the second's, because it was filled in by the sheet
        // and not written by the person.
        QTest::newRow("board then team") << QString() << QStringList{QStringLiteral("board"), QStringLiteral("team")}
                                         << team;
        QTest::newRow("own words stay") << QStringLiteral("Our thing") << QStringList{QStringLiteral("board")}
                                        << QStringLiteral("Our thing");
        // This kind has no text of its own, so the one filled in before is taken out and nothing
        // replaces it.
        QTest::newRow("something else clears")
            << QString() << QStringList{QStringLiteral("board"), QStringLiteral("other")} << QString();
        // Spaces and line breaks alone count as nothing written.
        QTest::newRow("blank is replaced") << QStringLiteral("  \n ") << QStringList{QStringLiteral("team")} << team;
        // A second click on a chosen kind does not switch it off; text and choice stay.
        QTest::newRow("same kind again") << QString() << QStringList{QStringLiteral("team"), QStringLiteral("team")}
                                         << team;
    }
    void theKindFillsTheDescriptionUnlessWritten()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, clicks);
        QFETCH(QString, about);
        QVERIFY(load(createView));
        form()->setProperty("about", typed);
        for (const QString &kind : clicks)
            QVERIFY(click(QStringLiteral("kind_") + kind));
        QCOMPARE(form()->property("about").toString(), about);
        // The field is checked besides the form's property, so a value that changed without
        // reaching the screen would be caught.
        QCOMPARE(text(QStringLiteral("createAboutEdit")), about);
        QCOMPARE(form()->property("kind").toString(), clicks.last());
        // attached() returns text, so the boolean arrives as the word "true".
        QVERIFY(attached(QStringLiteral("kind_") + clicks.last(), "Accessible.selected") == QLatin1String("true"));
        if (QTest::currentDataTag() == QLatin1String("empty, board"))
            QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/create-sheet-kind")));
    }

    void anEditedPurposeStaysWhenTheKindChanges()
    {
        QVERIFY(load(createView));
        QVERIFY(click(QStringLiteral("kind_board")));
        // This is the text the kind fills in plus one space at the end. That single character
        // makes it the person's own, so the sheet must compare without trimming.
        const QString edited = QStringLiteral("Board members who meet, decide and follow up on what was agreed. ");
        form()->setProperty("about", edited);
        QVERIFY(click(QStringLiteral("kind_team")));
        QCOMPARE(form()->property("about").toString(), edited);
    }
};

VEZARU_TEST_GUI_MAIN(TestCreateGroupSheet)
#include "tst_creategroupsheet.moc"
