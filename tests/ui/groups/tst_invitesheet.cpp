/*
 * Drives the invite sheet through a real window and checks what a person would see, hear and cause
 * there. A test opens a group first, then loads a small QML view holding the sheet, and from there
 * works by object names: it types, clicks or presses keys, then reads the form's properties and
 * the shown texts. Sending is asynchronous, so the form's busy flag marks the span between the
 * press and the answer, and later checks poll. The host view counts close requests instead of
 * closing, which lets a test assert that exactly one was made. Pictures are saved at chosen states
 * along the way.
 */
#include "GroupsViewFixture.h"
#include "KeyboardReach.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "base/TextScale.h"
#include "groups/GroupsModel.h"

using namespace TeamSampleIds;

// The invite sheet over the open group; closing only counts the asks.
static const QByteArray inviteView = R"qml(
import QtQuick
import VadiziRO

Item {
    width: 640
    height: 560
    property int closes: 0
    InviteSheet {
        anchors.fill: parent
        onCloseRequested: parent.closes++
    }
}
)qml";

// Qt Test runs init() and cleanup() around every data row, not once per test function. The rows
// that invite Rosa Park to the same group rely on this: a member left over from the row before
// would turn the next invitation into a refusal.
class TestInviteSheet : public QObject, GroupsViewFixture
{
    Q_OBJECT

    bool hasMember(const QString &name, int role)
    {
        // No page may be there yet while a caller polls; answering false lets the poll try again
        // instead of following a null pointer.
        if (!groups().page())
            return false;
        // Name and role must match on the same member, so somebody added under the wrong role does
        // not count.
        for (const TeamMember &member : groups().page()->members)
            if (member.name == name && int(member.role) == role)
                return true;
        return false;
    }

private Q_SLOTS:
    void init()
    {
        // Qt forgets these patterns after each test function, so they are set here rather than
        // once for the class. A binding error that QML merely logs then fails the test it happened
        // in.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
        QVERIFY(start());
    }
    void cleanup() { stop(); }

    // The role is a stop of Tab too, chosen with Space or Return as a keyboard user does.
    void aRoleIsChosenFromTheKeyboard()
    {
        QVERIFY(openGroup(kStudio));
        QVERIFY(load(inviteView));
        QObject *form = object(QStringLiteral("inviteForm"));
        QVERIFY(form);
        QQuickWindow *window = harness->window();
        QVERIFY(KeyboardReach::tabTo(window, harness->item(QStringLiteral("inviteRole_Guest"))));
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(form->property("role").toInt(), int(GroupRole::guest));
        QVERIFY(KeyboardReach::tabTo(window, harness->item(QStringLiteral("inviteRole_Manager"))));
        // Return is tried on a second segment so that the role has to change again; pressing it on
        // Guest would prove nothing after Space.
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(form->property("role").toInt(), int(GroupRole::manager));
        QCOMPARE(text(QStringLiteral("inviteRoleBlurb")), QStringLiteral("Can invite people and set goals."));
    }

    // The segment is the tail of an object name: "Guest" makes the test click inviteRole_Guest,
    // then expect the guest role and its sentence.
    void invitesWithEachRoleAndClearsForTheNext_data()
    {
        QTest::addColumn<QString>("segment");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("blurb");
        QTest::newRow("member") << QStringLiteral("Member") << int(GroupRole::member)
                                << QStringLiteral("Can read and chat.");
        QTest::newRow("manager") << QStringLiteral("Manager") << int(GroupRole::manager)
                                 << QStringLiteral("Can invite people and set goals.");
        QTest::newRow("guest") << QStringLiteral("Guest") << int(GroupRole::guest)
                               << QStringLiteral("Can read along, no chat.");
    }
    void invitesWithEachRoleAndClearsForTheNext()
    {
        QFETCH(QString, segment);
        QFETCH(int, role);
        QFETCH(QString, blurb);
        QVERIFY(openGroup(kStudio)); // the person owns it: managers may be invited
        QVERIFY(load(inviteView));
        QObject *form = object(QStringLiteral("inviteForm"));
        QVERIFY(form);
        // The name field has the focus as soon as the sheet loads, so typing can begin without a
        // click.
        QVERIFY(harness->property(QStringLiteral("inviteName"), "fieldFocus").toBool());
        QVERIFY(!enabled(QStringLiteral("inviteSend")));
        QCOMPARE(text(QStringLiteral("inviteClose")), QStringLiteral("Cancel"));

        type(QStringLiteral("inviteNameInput"), QStringLiteral("Rosa Park"));
        type(QStringLiteral("inviteEmailInput"), QStringLiteral("rosa@example.com"));
        QVERIFY(click(QStringLiteral("inviteRole_") + segment));
        QCOMPARE(form->property("role").toInt(), role);
        QCOMPARE(text(QStringLiteral("inviteRoleBlurb")), blurb);
        QVERIFY(enabled(QStringLiteral("inviteSend")));
        // The picture has one fixed name, so a single row takes it; otherwise the three rows would
        // overwrite each other's.
        if (role == GroupRole::manager) {
            // The picture once the button has come up from its faded look.
            QTRY_COMPARE(harness->item(QStringLiteral("inviteSend"))->opacity(), 1.0);
            QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/invite-sheet-filled")));
        }

        // The form is sent by key here, while other tests click the button. Busy is read once with
        // no wait, so it must already be set when the key press returns; only its end is polled
        // for.
        QTest::keyClick(harness->window(), Qt::Key_Return);
        QVERIFY(form->property("busy").toBool());
        QTRY_VERIFY(!form->property("busy").toBool());
        QCOMPARE(text(QStringLiteral("inviteDoneText")),
                 QStringLiteral("Rosa Park is in, and an email is on its way."));
        QCOMPARE(text(QStringLiteral("inviteClose")), QStringLiteral("Done"));
        QCOMPARE(text(QStringLiteral("inviteNameInput")), QString());
        QCOMPARE(text(QStringLiteral("inviteEmailInput")), QString());
        // The manager and guest rows are the ones that show the role being reset, since member is
        // also the value it returns to.
        QCOMPARE(form->property("role").toInt(), int(GroupRole::member));
        // Compares with the row's role, because the form's own has just gone back to member. The
        // page's member list may follow later than the form's answer, hence the poll.
        QTRY_VERIFY(hasMember(QStringLiteral("Rosa Park"), role));
        if (role == GroupRole::member)
            QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/invite-sheet-done")));

        QVERIFY(click(QStringLiteral("inviteClose")));
        QCOMPARE(harness->root()->property("closes").toInt(), 1);
    }

    // At the largest text size the fields, the role and the result line stay
    // clear of the buttons: the sheet grows, and scrolls what the window
    // cannot hold above them.
    void theButtonsStayClearOfTheFieldsAtTheLargestText()
    {
        QVERIFY(openGroup(kStudio));
        QVERIFY(load(inviteView));
        Calm *calm = harness->engine().singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm"));
        QVERIFY(calm);
        calm->setTextScale(TextScale::steps.back());
        // A failing QVERIFY returns from the function at once; the guard restores the scale on
        // that path too, and does so before cleanup() stops the fixture that the pointer comes
        // from.
        const auto usual = qScopeGuard([calm] { calm->setTextScale(1.0); });
        type(QStringLiteral("inviteNameInput"), QStringLiteral("Rosa Park"));
        type(QStringLiteral("inviteEmailInput"), QStringLiteral("rosa@example.com"));
        QVERIFY(click(QStringLiteral("inviteSend")));
        QTRY_VERIFY(shown(QStringLiteral("inviteDone")));
        // Qt Quick settles pending layout when it prepares a frame, so positions are read after
        // one has been drawn.
        QVERIFY(harness->drawFrame());

        const auto sceneRect = [](QQuickItem *item) {
            return QRectF(item->mapToScene(QPointF(0, 0)), item->size());
        };
        QQuickItem *panel = item(QStringLiteral("inviteSheetPanel"));
        QVERIFY(panel);
        const QRectF sheet = sceneRect(panel);
        // The button frames are taken once, before any scrolling, and reused for every part below.
        // That holds as long as the buttons stay outside the scrolled content.
        QList<QRectF> buttons;
        for (const QString &name : {QStringLiteral("inviteClose"), QStringLiteral("inviteSend")}) {
            QVERIFY2(shown(name), qPrintable(name));
            buttons << sceneRect(item(name));
            QVERIFY2(sheet.contains(buttons.last()), qPrintable(name));
        }
        for (const QString &name : {QStringLiteral("inviteName"), QStringLiteral("inviteEmail"),
                                    QStringLiteral("inviteRole"), QStringLiteral("inviteRoleBlurb"),
                                    QStringLiteral("inviteDone")}) {
            QQuickItem *part = item(name);
            QVERIFY2(part && part->isVisible(), qPrintable(name));
            // Where the sheet scrolls, it is scrolled into view first.
            QQuickItem *scroll = part->parentItem();
            // Finds the nearest scrolling ancestor, subclasses of Flickable included. With none,
            // the part is measured where it stands.
            while (scroll && !scroll->inherits("QQuickFlickable"))
                scroll = scroll->parentItem();
            if (scroll) {
                auto *content = scroll->property("contentItem").value<QQuickItem *>();
                // Measured against the content item, so the result does not depend on how far the
                // sheet is scrolled at the moment.
                const qreal top = part->mapToItem(content, QPointF(0, 0)).y();
                // Content shorter than the view would give a negative room, and std::clamp is
                // undefined when its upper bound lies below its lower one.
                const qreal room = std::max(scroll->property("contentHeight").toReal() - scroll->height(), 0.0);
                // Aims for 8 pixels above the part, within the scroll range. With content 700 high
                // in a view of 500 the room is 200: a part at 300 asks for 292 and gets 200, one
                // at 5 asks for -3 and gets 0.
                scroll->setProperty("contentY", std::clamp(top - 8, 0.0, room));
                QVERIFY(harness->drawFrame());
            }
            // The whole of it shows, inside everything that clips it, and meets no button.
            const QRectF at = sceneRect(part);
            // Cut down by every clipping ancestor in turn; a part 40 high with its last 10 below a
            // clip edge ends up 30 high and no longer equals its full frame.
            QRectF shownPart = at;
            for (QQuickItem *up = part->parentItem(); up; up = up->parentItem()) {
                if (up->clip())
                    shownPart &= sceneRect(up);
            }
            QVERIFY2(shownPart == at, qPrintable(name));
            for (const QRectF &button : std::as_const(buttons))
                QVERIFY2(!at.intersects(button), qPrintable(name));
            // Back to the top, so that the pictures at the end show the sheet from its start.
            if (scroll)
                scroll->setProperty("contentY", 0);
        }
        const QStringList cut = QmlHarness::clippedTexts(panel, sheet.right() + 1);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        QVERIFY(harness->drawFrame());
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/invite-sheet-largest-text")));
    }

    void theRoleFallsBackWhenManagersAreNoLongerOffered()
    {
        QVERIFY(openGroup(kStudio));
        QVERIFY(load(inviteView));
        QObject *form = object(QStringLiteral("inviteForm"));
        // Seen here first, so that its absence further down is a change and not a segment that
        // never existed.
        QVERIFY(shown(QStringLiteral("inviteRole_Manager")));
        QVERIFY(click(QStringLiteral("inviteRole_Manager")));
        QCOMPARE(form->property("role").toInt(), int(GroupRole::manager));

        // In Harvest the person is a manager, who may not add managers.
        QVERIFY(openGroup(kHarvest));
        // The role is read without waiting: it must have fallen back by the time the other group
        // is open. The segment's item may go a little later, so that check polls.
        QCOMPARE(form->property("role").toInt(), int(GroupRole::member));
        QTRY_VERIFY(!item(QStringLiteral("inviteRole_Manager")));
        QVERIFY(shown(QStringLiteral("inviteRole_Member")));
        QVERIFY(shown(QStringLiteral("inviteRole_Guest")));
        QCOMPARE(text(QStringLiteral("inviteRoleBlurb")), QStringLiteral("Can read and chat."));
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/invite-sheet-member-only")));
    }

    void aRefusalShowsItsSentenceAndKeepsTheText()
    {
        QVERIFY(openGroup(kStudio));
        QVERIFY(load(inviteView));
        QObject *form = object(QStringLiteral("inviteForm"));
        // A sent invitation clears the fields, so the same person is typed in again for the second
        // round, which is the one refused. The checks after the loop look at that second answer.
        for (int round = 0; round < 2; ++round) {
            type(QStringLiteral("inviteNameInput"), QStringLiteral("Tom"));
            type(QStringLiteral("inviteEmailInput"), QStringLiteral("tom@example.com"));
            QVERIFY(click(QStringLiteral("inviteSend")));
            QTRY_VERIFY(!form->property("busy").toBool());
        }
        QCOMPARE(text(QStringLiteral("inviteError")), QStringLiteral("They are already in this group."));
        // A screen reader hears "Problem:" before the sentence, while the visible text goes
        // without it.
        QCOMPARE(attached(QStringLiteral("inviteError"), "Accessible.name"),
                 QStringLiteral("Problem: They are already in this group."));
        QCOMPARE(text(QStringLiteral("inviteNameInput")), QStringLiteral("Tom"));
        QCOMPARE(text(QStringLiteral("inviteEmailInput")), QStringLiteral("tom@example.com"));
        // The first round's success line must not stay beside the refusal.
        QVERIFY(!shown(QStringLiteral("inviteDone")));
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/invite-sheet-refused")));

        // Escape closes, as the close button does.
        QTest::keyClick(harness->window(), Qt::Key_Escape);
        QCOMPARE(harness->root()->property("closes").toInt(), 1);
    }

    // Outer spaces are forgiven but an inner one is not, a name of blanks counts as none, and the
    // address needs a dot after its at sign.
    void sendWaitsForANameAndAnAddress_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("canSend");
        QTest::newRow("ok") << QStringLiteral("Ann") << QStringLiteral("ann@example.com") << true;
        QTest::newRow("spaces around the address")
            << QStringLiteral("Ann") << QStringLiteral("  ann@example.com ") << true;
        QTest::newRow("blank name") << QStringLiteral(" \t ") << QStringLiteral("ann@example.com") << false;
        QTest::newRow("no at") << QStringLiteral("Ann") << QStringLiteral("ann.example.com") << false;
        QTest::newRow("no dot after the at") << QStringLiteral("Ann") << QStringLiteral("ann@example") << false;
        QTest::newRow("space inside") << QStringLiteral("Ann") << QStringLiteral("a nn@example.com") << false;
    }
    void sendWaitsForANameAndAnAddress()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(bool, canSend);
        QVERIFY(openGroup(kHarvest));
        QVERIFY(load(inviteView));
        QObject *form = object(QStringLiteral("inviteForm"));
        // Set on the form directly, because a typed tab could move the focus instead of landing in
        // the text. The next check shows that the value reaches the field unchanged, outer spaces
        // included.
        form->setProperty("name", name);
        form->setProperty("email", email);
        QCOMPARE(text(QStringLiteral("inviteEmailInput")), email);
        QCOMPARE(enabled(QStringLiteral("inviteSend")), canSend);
        if (QTest::currentDataTag() == QLatin1String("ok")) {
            QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/invite-sheet")));
        }
    }
};

// The class is declared in a .cpp file, so its moc output has to be included here, after the
// declaration.
VEZARU_TEST_GUI_MAIN(TestInviteSheet)
#include "tst_invitesheet.moc"
