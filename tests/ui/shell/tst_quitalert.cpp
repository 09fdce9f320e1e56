#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "Shell/QuitFlow.h"
#include "TestMain.h"
#include "Theme/Fonts.h"
#include "decisions/UndoCoordinator.h"

#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

// The alert of a quit that could not send everything, as the person sees it.
class TestQuitAlert : public QObject
{
    Q_OBJECT

    // Loads the alert window hidden, as the app holds it (the harness shows what
    // it loads), and asks to quit with a decision still unsent. A quit that
    // went ahead (`exits`) instead of asking fails at once.
    static void raiseAlert(QmlHarness &harness, QuitFlow &flow, const int &exits)
    {
        QVERIFY2(harness.load(QUrl(QStringLiteral("qrc:/qt/qml/VadiziRO/Shell/QuitAlertWindow.qml"))),
                 qPrintable(harness.errors()));
        harness.window()->hide();
        flow.request();
        QTRY_VERIFY_WITH_TIMEOUT(harness.window()->isVisible() || exits > 0, 30000);
        QCOMPARE(exits, 0);
        QVERIFY(QTest::qWaitForWindowExposed(harness.window()));
    }

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }

    void alertOffersToKeepOpenOrQuit()
    {
        Fonts::registerBundled();
        AppModelFixture f;
        f.signIn();
        AppModel::setShared(f.model.get());
        int exits = 0;
        QuitFlow flow(f.model.get(), [&exits] { ++exits; });
        QVERIFY(f.model->undo()->start(f.model->approvals()->value()->items.first().id, DecisionAction::Approve));
        f.server.reset();

        QmlHarness harness;
        raiseAlert(harness, flow, exits);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(harness.property("quitAlertTitle", "text").toString(), flow.alertTitle());
        QCOMPARE(harness.property("keepOpenButton", "text").toString(), QStringLiteral("Keep Vezaru Open"));
        QCOMPARE(harness.property("quitAnywayButton", "text").toString(), QStringLiteral("Quit Anyway"));
        QVERIFY(harness.saveScreen(QStringLiteral("shell/quit-alert")));

        QVERIFY(harness.click(QStringLiteral("keepOpenButton")));
        QVERIFY(!harness.window()->isVisible());
        QCOMPARE(exits, 0);
    }

    // The alert comes over the middle of the main window, tied to it, not at
    // a corner of the screen.
    void theAlertIsCentredOverTheMainWindow()
    {
        Fonts::registerBundled();
        AppModelFixture f;
        f.signIn();
        AppModel::setShared(f.model.get());
        int exits = 0;
        QuitFlow flow(f.model.get(), [&exits] { ++exits; });
        QVERIFY(f.model->undo()->start(f.model->approvals()->value()->items.first().id, DecisionAction::Approve));
        f.server.reset();

        QQuickWindow main;
        main.setObjectName(QStringLiteral("mainWindow"));
        main.setGeometry(310, 170, 1120, 800);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        QmlHarness harness;
        raiseAlert(harness, flow, exits);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(harness.window()->transientParent(), &main);
        const QRect alert = harness.window()->geometry();
        QVERIFY2(qAbs(alert.center().x() - main.geometry().center().x()) <= 1
                     && qAbs(alert.center().y() - main.geometry().center().y()) <= 1,
                 qPrintable(QStringLiteral("alert at %1,%2 %3x%4")
                                .arg(alert.x())
                                .arg(alert.y())
                                .arg(alert.width())
                                .arg(alert.height())));
        QVERIFY(harness.click(QStringLiteral("keepOpenButton")));
    }
};

VEZARU_TEST_GUI_MAIN(TestQuitAlert)
#include "tst_quitalert.moc"
