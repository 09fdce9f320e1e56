/*
 * Drives a small QML list through simulated clicks to check that an approved draft can be
 * withdrawn before its undo window runs out. The inline QML reads its rows and the undoable id
 * from AppModel.drafts and sends clicks back to it, so the label text and button visibility seen
 * by the test reflect model state. The fixture supplies that model, a clock moved by hand and a
 * server whose requests are counted at the end.
 */
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/drafts/DraftsArea.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// A list of drafts laid out in QML from AppModel.drafts, each with approve and
// take-back controls that only forward to it.
static const QByteArray draftsView = R"(
import QtQuick
import VadiziRO

Item {
    width: 520
    height: 260
    ListView {
        objectName: "draftList"
        anchors.fill: parent
        model: AppModel.drafts.list
        delegate: Item {
            id: row
            required property string draftId
            required property string headline
            required property int phase
            objectName: "draft_" + draftId
            width: ListView.view.width
            height: 48
            Text {
                objectName: "phase_" + row.draftId
                width: 300
                elide: Text.ElideRight
                text: (row.phase === DraftsListModel.Approving ? "Approving: "
                       : row.phase === DraftsListModel.Open ? "" : "Other: ") + row.headline
            }
            Rectangle {
                objectName: "approve_" + row.draftId
                x: 320; width: 80; height: 36
                color: "lightsteelblue"
                Accessible.name: "Approve"
                MouseArea { anchors.fill: parent; onClicked: AppModel.drafts.approve(row.draftId) }
            }
            Rectangle {
                objectName: "takeBack_" + row.draftId
                x: 420; width: 80; height: 36
                color: "wheat"
                visible: AppModel.drafts.undoableId === row.draftId
                Accessible.name: "Undo"
                MouseArea { anchors.fill: parent; onClicked: AppModel.drafts.takeBack(row.draftId) }
            }
        }
    }
}
)";

class TestDraftsAreaView : public QObject
{
    Q_OBJECT

    static void savePicture(QmlHarness &harness, const QString &name)
    {
        // A failed QVERIFY returns only from this helper: the failure is recorded, but the calling
        // test carries on.
        QVERIFY(QmlHarness::keepPicture(harness.window()->grabWindow(), QStringLiteral("drafts-") + name));
    }

private Q_SLOTS:
    // Runs before each test function, which matters because failOnWarning holds only for the test
    // function in progress.
    void init()
    {
        // Any warning of the QML engine fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
    }

    void approvingFromQmlCanBeTakenBackInsideTheWindow()
    {
        // The fixture is declared before the harness, so it is destroyed after it and the QML
        // bindings never outlive the model. The model is shared before loadData because the
        // bindings read AppModel as soon as the view is created.
        AppModelFixture f;
        f.signIn();
        AppModel::setShared(f.model.get());
        QmlHarness harness;
        QVERIFY2(harness.loadData(draftsView), qPrintable(harness.errors()));
        const QString id = QStringLiteral("dr-5c01d8");
        const QString phase = QStringLiteral("phase_") + id;
        QTRY_VERIFY(harness.item(phase));
        const QString headline = harness.property(phase, "text").toString();
        QVERIFY(!headline.isEmpty());
        QVERIFY(!harness.item(QStringLiteral("takeBack_") + id)->isVisible());
        savePicture(harness, QStringLiteral("listed"));

        // The label gains its prefix only when the row's phase becomes Approving, so the next
        // comparison shows that the click reached the model and came back through the binding.
        QVERIFY(harness.click(QStringLiteral("approve_") + id));
        QCOMPARE(harness.property(phase, "text").toString(), QStringLiteral("Approving: ") + headline);
        savePicture(harness, QStringLiteral("approving"));

        // Advancing by 3 stays inside the undo window; the later 10 brings the total to 13, past
        // its end.
        f.clock->advance(3);
        QVERIFY(harness.click(QStringLiteral("takeBack_") + id));
        QCOMPARE(harness.property(phase, "text").toString(), headline);
        QVERIFY(!harness.item(QStringLiteral("takeBack_") + id)->isVisible());
        // The window runs out with nothing held: nothing is sent.
        f.clock->advance(10);
        // Settling comes before the count, so that zero is not read too early.
        QVERIFY(f.settleDecisions());
        QCOMPARE(countRequests(*f.server, QStringLiteral("/api/dash/resolve")), 0);
        savePicture(harness, QStringLiteral("taken-back"));
    }
};

VEZARU_TEST_GUI_MAIN(TestDraftsAreaView)
#include "tst_draftsarea.moc"
