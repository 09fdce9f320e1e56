// The helper's wait line and no-answer line on their own: what they say, that
// the wait line announces once per line, and that "Ask again" only tells
// its owner.
#include "Controls/Announcer.h"
#include "OfflineModel.h"
#include "QmlHarness.h"
#include "TestMain.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {
const QByteArray goalLinesQml = R"(
import QtQuick
import VadiziRO

Rectangle {
    id: root
    width: 360; height: 260
    color: Calm.ground
    property bool waitShown: true
    property bool waitMade: true
    property int asked: 0
    Column {
        x: 12; y: 12
        width: root.width - 24
        spacing: 6
        Loader {
            objectName: "waitHolder"
            active: root.waitMade
            width: parent.width
            sourceComponent: CreateWaitLine {
                objectName: "wait"
                visible: root.waitShown
                text: "Mira is writing..."
            }
        }
        CreateNoAnswerLine {
            objectName: "noAnswer"
            width: parent.width
            text: "Mira did not answer. Your message is saved."
            onAskAgain: root.asked++
        }
        CreateNoAnswerLine {
            objectName: "narrow"
            width: 120
            text: "No answer yet. Your message is saved."
        }
    }
}
)";
} // namespace

class TestGoalLines : public QObject
{
    Q_OBJECT

    std::unique_ptr<OfflineModel> m_offline;

private Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
        m_offline = std::make_unique<OfflineModel>();
        AppModel::setShared(m_offline->model.get());
    }
    void cleanup()
    {
        AppModel::setShared(nullptr);
        m_offline.reset();
    }

    // One line announces once however often it leaves and comes back; a new
    // line announces again.
    void theWaitLineAnnouncesOncePerLine()
    {
        Announcer *announcer = Announcer::instance();
        QSignalSpy said(announcer, &Announcer::announced);
        QmlHarness h;
        QVERIFY2(h.loadData(goalLinesQml), qPrintable(h.errors()));
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.first().first().toString(), QStringLiteral("Mira is writing..."));
        QVERIFY(h.property(QStringLiteral("wait"), "announced").toBool());
        for (int i = 0; i < 3; ++i) {
            h.root()->setProperty("waitShown", false);
            h.root()->setProperty("waitShown", true);
        }
        QCOMPARE(said.size(), 1);
        h.root()->setProperty("waitMade", false);
        h.root()->setProperty("waitMade", true);
        QTRY_VERIFY(h.item(QStringLiteral("wait")));
        QCOMPARE(said.size(), 2);
        QVERIFY(h.saveScreen(QStringLiteral("goals/lines")));
    }

    // The text wraps rather than being cut; the button says "Ask again" and
    // calls the owner, once per tap.
    void theNoAnswerLineWrapsAndAsksItsOwner()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(goalLinesQml), qPrintable(h.errors()));
        QCOMPARE(h.property(QStringLiteral("createNoAnswerText"), "text").toString(),
                 QStringLiteral("Mira did not answer. Your message is saved."));
        QCOMPARE(h.property(QStringLiteral("createAskAgain"), "text").toString(), QStringLiteral("Ask again"));
        auto *narrow = h.item(QStringLiteral("narrow"));
        auto *narrowText = qobject_cast<QQuickItem *>(QmlHarness::findIn(narrow, QStringLiteral("createNoAnswerText")));
        auto *wideText = h.item(QStringLiteral("createNoAnswerText"));
        QVERIFY(narrowText && wideText);
        QVERIFY(narrowText->property("lineCount").toInt() > wideText->property("lineCount").toInt());
        QCOMPARE(narrowText->height(), narrowText->implicitHeight());
        // The line's own height holds its text and button, so nothing under it overlaps.
        auto *ask = qobject_cast<QQuickItem *>(QmlHarness::findIn(narrow, QStringLiteral("createAskAgain")));
        QVERIFY(ask->mapToItem(narrow, QPointF(0, ask->height())).y() <= narrow->height());
        QVERIFY(h.click(QStringLiteral("createAskAgain")));
        QVERIFY(h.click(QStringLiteral("createAskAgain")));
        QCOMPARE(h.root()->property("asked").toInt(), 2);
    }
};

VEZARU_TEST_GUI_MAIN(TestGoalLines)
#include "tst_goallines.moc"
