#include "GoalSheetsHostTest.h"
#include "TestMain.h"

#include "app/goals/GoalFinishState.h"

// The finish view: the ring and the plaque line, changing the engraving (and
// an engraving the plaque would not take), "Save and close", and the goal
// settings sheet presenting it.
class TestFinishView : public GoalSheetsHostTest
{
    Q_OBJECT

    bool openFinish(const QString &goal)
    {
        harness = std::make_unique<QmlHarness>();
        QByteArray qml = R"(
import QtQuick
import VadiziRO

Item {
    width: 720
    height: 900
    property int finished: 0
    CalmBackground { anchors.fill: parent }
    GoalFinishSheet {
        anchors.fill: parent
        goalId: "%1"
        onFinished: parent.finished += 1
    }
}
)";
        // The id is pasted into the QML source as it is, so it must hold no quotes or backslashes.
        qml.replace("%1", goal.toUtf8());
        return harness->loadData(qml);
    }
    // Sets the whole text at once instead of sending keys, so a call replaces what was there. The
    // field must already exist, as the item is used without a null check.
    void type(const QString &text) { harness->item(QStringLiteral("finishEngraving"))->setProperty("text", text); }

private Q_SLOTS:
    // Qt Test runs this before each test function, so a goal closed by one test is open again for
    // the next.
    void init() { setUpPage(); }
    void cleanup() { tearDownPage(); }

    void finishWithAnEngraving()
    {
        QVERIFY(openFinish(QStringLiteral("g-launch")));
        // The ring fills over time, so this waits for the full arc before the texts and the
        // picture are taken.
        QTRY_COMPARE(harness->property(QStringLiteral("finishArc"), "fill").toDouble(), 1.0);
        QVERIFY(text(QStringLiteral("finishPlaque")).startsWith(QStringLiteral("On the plaque: 1 step, finished ")));
        QCOMPARE(text(QStringLiteral("finishWellRun")), QStringLiteral("Well run, Ada."));
        // The hairlines burst once and then stand still.
        QTRY_VERIFY(harness->property(QStringLiteral("finishHairlines"), "done").toBool());
        QVERIFY(!visible(QStringLiteral("finishHairlines")));
        pictures(QStringLiteral("finish-view"));

        QVERIFY(tap(QStringLiteral("finishChange")));
        QTRY_VERIFY(visible(QStringLiteral("finishEngraving")));
        // Forty characters with a bare dash: one too many once the dash is a comma.
        type(QString(20, u'a') + QChar(0x2014) + QString(19, u'b'));
        QTRY_VERIFY(visible(QStringLiteral("finishEngravingNote")));
        // Typed, the text is 20 + 1 + 19 = 40 characters and fits the field. The bare dash counts
        // as a comma and a space, which makes 41, hence a note for 1 too many.
        QCOMPARE(text(QStringLiteral("finishEngravingNote")), GoalFinishState::tooLongNote(1));
        QVERIFY(!harness->item(QStringLiteral("finishSave"))->isEnabled());
        pictures(QStringLiteral("finish-engraving-too-long"));
        type(QStringLiteral("Shipped\nwith the team"));
        QTRY_COMPARE(text(QStringLiteral("finishEngravingNote")),
                     QStringLiteral("The plaque takes one line. Take out the line break."));
        QVERIFY(!harness->item(QStringLiteral("finishSave"))->isEnabled());
        // Typing past forty characters keeps the first forty.
        type(QString(45, u'x'));
        // The field itself does the cutting: 45 go in and 40 are read back. The dash case above
        // gets past this cut because it is exactly 40 as typed.
        QTRY_COMPARE(text(QStringLiteral("finishEngraving")), QString(40, u'x'));

        type(QStringLiteral("Shipped \u2014 with the team"));
        QTRY_VERIFY(!visible(QStringLiteral("finishEngravingNote")));
        pictures(QStringLiteral("finish-engraving-edited"));
        QVERIFY(tap(QStringLiteral("finishSave")));
        QTRY_COMPARE(harness->root()->property("finished").toInt(), 1);
        // The dash with its two spaces is stored as a comma and one space, so 23 typed characters
        // become 22.
        QCOMPARE(heldClosed(QStringLiteral("g-launch")).value("engraving").toString(),
                 QStringLiteral("Shipped, with the team"));
        QCOMPARE(heldClosed(QStringLiteral("g-launch")).value("why").toString(), QStringLiteral("done"));
    }

    void lockedSaveShowsTheNote()
    {
        QVERIFY(openFinish(QStringLiteral("g-lisbon")));
        QTRY_COMPARE(harness->property(QStringLiteral("finishArc"), "fill").toDouble(), 1.0);
        // A money goal is not celebrated.
        QVERIFY(!harness->property(QStringLiteral("goalFinishData"), "celebrates").toBool());
        QVERIFY(!harness->property(QStringLiteral("goalFinishSheet"), "celebrating").toBool());
        QVERIFY(tap(QStringLiteral("finishChange")));
        type(QString());
        // Unlike the too-long and line-break notes, this one only informs: the same empty text is
        // saved further down.
        QTRY_COMPARE(text(QStringLiteral("finishEngravingNote")), QStringLiteral("The plaque stays blank."));
        model().setLocked(true);
        QVERIFY(tap(QStringLiteral("finishSave")));
        QTRY_VERIFY(visible(QStringLiteral("finishNote")));
        QCOMPARE(text(QStringLiteral("finishNote")), QStringLiteral("Unlock Vezaru first."));
        // Read after the note has appeared, so the refused save has already run its course without
        // reporting finished.
        QCOMPARE(harness->root()->property("finished").toInt(), 0);
        pictures(QStringLiteral("finish-locked"));
        model().setLocked(false);
        // The sheet stayed open with its emptied engraving, so the second tap needs no new typing.
        QVERIFY(tap(QStringLiteral("finishSave")));
        QTRY_COMPARE(harness->root()->property("finished").toInt(), 1);
        // Emptied: closed with no engraving, as the note said.
        QCOMPARE(heldClosed(QStringLiteral("g-lisbon")).value("engraving").toString(), QString());
    }

    void settingsSheetPresentsIt()
    {
        QVERIFY(open(QStringLiteral("g-10k")));
        QTRY_VERIFY(visible(QStringLiteral("goalFaceButton")));
        QVERIFY(harness->click(QStringLiteral("goalFaceButton")));
        QTRY_VERIFY(harness->item(QStringLiteral("goalSettingsSheet")));
        QVERIFY(tap(QStringLiteral("settingsYes")));
        QTRY_VERIFY(visible(QStringLiteral("settingsConfirm")));
        QVERIFY(tap(QStringLiteral("settingsConfirmAction")));
        QTRY_VERIFY(visible(QStringLiteral("goalFinishSheet")));
        // Nothing is sent before the save.
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-close")), 0);
        QVERIFY(tap(QStringLiteral("finishSave")));
        // The sheet's item is gone altogether here, not just hidden: saving closes the settings
        // sheet along with the finish view it presented.
        QTRY_VERIFY(!harness->item(QStringLiteral("goalSettingsSheet")));
        QTRY_VERIFY(goalGone(QStringLiteral("g-10k")));
        QCOMPARE(heldClosed(QStringLiteral("g-10k")).value("why").toString(), QStringLiteral("done"));
    }
};

VEZARU_TEST_GUI_MAIN(TestFinishView)
#include "tst_finishview.moc"
