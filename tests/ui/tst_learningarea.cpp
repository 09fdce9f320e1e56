/*
 * Shows a list of rules in QML, presses the button of one that is offered, and waits for the rule
 * to come back as active. Loading starts from the scene's own Component.onCompleted, and the
 * button's visibility is bound to the rule's stage, so the screen changes only when the model
 * does.
 */
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "TestMain.h"
#include "app/learning/LearningArea.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

// The rules page laid out in QML from AppModel.learning: it asks for the
// rules when shown, and a rule's button forwards the person's answer.
static const QByteArray rulesView = R"(
import QtQuick
import VadiziRO

Item {
    width: 480
    height: 240
    Component.onCompleted: AppModel.learning.loadRules()
    Text {
        objectName: "loading"
        text: AppModel.learning.rulesLoad === LearningArea.Load.Ready ? "ready" : "loading"
    }
    ListView {
        objectName: "ruleList"
        y: 24
        width: parent.width
        height: parent.height - 24
        model: AppModel.learning.rules
        delegate: Rectangle {
            id: row
            required property string ruleId
            required property string statement
            required property int stage
            objectName: "rule_" + ruleId
            width: ListView.view.width
            height: 40
            color: stage === RulesListModel.Offered ? "honeydew" : "white"
            Accessible.name: statement
            Text {
                objectName: "ruleText_" + row.ruleId
                width: parent.width - 60
                elide: Text.ElideRight
                text: row.statement
            }
            Rectangle {
                objectName: "accept_" + row.ruleId
                x: parent.width - 56
                width: 50
                height: 30
                visible: row.stage === RulesListModel.Offered
                color: "lightsteelblue"
                Accessible.name: "Turn on"
                MouseArea { anchors.fill: parent; onClicked: AppModel.learning.setRule(row.ruleId, true) }
            }
        }
    }
}
)";

class TestLearningAreaView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test, since the patterns last for one test function only.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }

    void acceptingAnOfferedRuleInQmlTurnsItOn()
    {
        AppModelFixture f;
        f.signIn();
        // Must come before loadData: the scene calls loadRules on the shared model as soon as it
        // is complete.
        AppModel::setShared(f.model.get());
        QmlHarness harness;
        QVERIFY2(harness.loadData(rulesView), qPrintable(harness.errors()));
        // Two waits in a row: first for the rules to be loaded, then for the list view to make the
        // row's delegate.
        QTRY_COMPARE(harness.property(QStringLiteral("loading"), "text").toString(), QStringLiteral("ready"));
        QTRY_VERIFY(harness.item(QStringLiteral("rule_cr-mornings2")));
        QVERIFY(harness.item(QStringLiteral("accept_cr-mornings2"))->isVisible());
        QVERIFY(harness.saveScreen(QStringLiteral("learning-rules")));

        // The click calls setRule(ruleId, true). The button is not hidden by the click itself but
        // by its binding, once the row's stage is no longer Offered.
        QVERIFY(harness.click(QStringLiteral("accept_cr-mornings2")));
        // The rule comes back on: no longer offered.
        QTRY_VERIFY(!harness.item(QStringLiteral("accept_cr-mornings2"))->isVisible());
        // The same change read from the model's side, at row 1, counting from 0.
        QCOMPARE(f.model->learning()->rules()->get(1).value("stage").toInt(), int(RulesListModel::Stage::Active));
        AppModel::setShared(nullptr);
    }
};

VEZARU_TEST_GUI_MAIN(TestLearningAreaView)
#include "tst_learningarea.moc"
