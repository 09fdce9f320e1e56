/*
 * Loads a list of goals in QML over a signed-in model, reads the texts it shows, then clicks one
 * goal and checks that the model's route leads to it. The QML keeps no state of its own: it reads
 * from and calls into the shared AppModel.
 */
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "TestMain.h"
#include "app/home/HomeArea.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// The open goals laid out in QML from AppModel.home; a tap only forwards.
static const QByteArray homeView = R"(
import QtQuick
import VadiziRO

Item {
    width: 480
    height: 240
    Text {
        objectName: "owner"
        text: AppModel.home.ownerName
    }
    ListView {
        objectName: "goalList"
        y: 30
        width: parent.width
        height: parent.height - 30
        model: AppModel.home.goals
        delegate: Rectangle {
            id: row
            required property string goalId
            required property string title
            required property string helperName
            required property int status
            objectName: "goal_" + goalId
            width: ListView.view.width
            height: 40
            color: status === HomeGoalsListModel.Needs ? "mistyrose" : "white"
            Accessible.name: title
            Text {
                objectName: "goalText_" + row.goalId
                text: row.title + " · " + row.helperName
            }
            MouseArea { anchors.fill: parent; onClicked: AppModel.home.openGoal(row.goalId) }
        }
    }
}
)";

class TestHomeAreaView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Set before each test, as Qt Test forgets the patterns after every one. Warnings without a
    // QML prefix do not fail the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }

    void tappingAGoalInQmlOpensItsPage()
    {
        AppModelFixture f;
        // Signed in before the scene loads, because the owner's name is compared straight after
        // loading, with no retry.
        f.signIn();
        AppModel::setShared(f.model.get());
        QmlHarness harness;
        QVERIFY2(harness.loadData(homeView), qPrintable(harness.errors()));
        QCOMPARE(harness.property(QStringLiteral("owner"), "text").toString(), QStringLiteral("Ada"));
        // Waits for the delegates; the text of another row is then read without waiting.
        QTRY_VERIFY(harness.item(QStringLiteral("goal_g-lisbon")));
        QCOMPARE(harness.property(QStringLiteral("goalText_g-launch"), "text").toString(),
                 QStringLiteral("Launch the Northwind beta · Mira"));
        QVERIFY(QmlHarness::keepPicture(harness.window()->grabWindow(), QStringLiteral("home-goals")));

        QVERIFY(harness.click(QStringLiteral("goal_g-lisbon")));
        // The route is checked without a retry, so openGoal must have pushed its one entry by the
        // time the click returns.
        QCOMPARE(f.model->route().size(), 1);
        QCOMPARE(f.model->route().first().id(), QStringLiteral("g-lisbon"));
    }
};

VEZARU_TEST_GUI_MAIN(TestHomeAreaView)
#include "tst_homearea.moc"
