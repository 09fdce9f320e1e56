#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "TestMain.h"
#include "Theme/Calm.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

// The connect-apps page against the stand-in: an app connected through the
// browser turns from finishing to connected after a few checks; a refusal
// shows under the tiles; the footer closes the page.
class TestConnectAppsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }

    void anAppIsConnectedThroughTheBrowser()
    {
        AppModelFixture f;
        f.signIn();
        AppModel::setShared(f.model.get());
        f.model->openConnectApps();
        QmlHarness harness;
        QVERIFY2(harness.loadData("import QtQuick\nimport VadiziRO\nItem { width: 600; height: 760\n"
                                  "ConnectAppsPage {}\n}\n"),
                 qPrintable(harness.errors()));
        QTRY_VERIFY(harness.item(QStringLiteral("tile_bluesky")));
        QTRY_VERIFY(harness.item(QStringLiteral("tileConnected_google"))->isVisible());
        QCOMPARE(harness.property(QStringLiteral("connectDone"), "text").toString(), QStringLiteral("Done"));
        Calm *theme = harness.engine().singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm"));
        QVERIFY(harness.saveScreen(QStringLiteral("account/connect-apps-light")));
        theme->forceDark(true);
        QVERIFY(harness.saveScreen(QStringLiteral("account/connect-apps-dark")));
        theme->forceDark(false);

        QVERIFY(harness.click(QStringLiteral("connect_bluesky")));
        QVERIFY(settleUntil([&] { return f.model->connectWaiting() == std::optional<QString>("bluesky"); }));
        QCOMPARE(f.opened.size(), 1);
        QTRY_VERIFY(!harness.item(QStringLiteral("connect_bluesky"))->isVisible());
        QCOMPARE(harness.property(QStringLiteral("tileDetail_bluesky"), "text").toString(),
                 QStringLiteral("Sign in there and you will come right back here."));
        QVERIFY(harness.saveScreen(QStringLiteral("account/connect-apps-finishing")));
        // The stand-in reports it connected after a few checks, 4 s apart.
        for (int check = 0; check < 10 && f.model->connectWaiting(); ++check) {
            advanceSettled(*f.clock, 4.1, 0.5);
            settleUntil([&] { return !f.model->connectWaiting(); }, 500);
        }
        QVERIFY(!f.model->connectWaiting());
        QTRY_VERIFY(harness.item(QStringLiteral("tileConnected_bluesky"))->isVisible());

        f.server->scriptReply("/api/dash/connect-link", 400,
                              R"({"reason":"bad-provider","error":"That app cannot be connected yet."})");
        QVERIFY(harness.click(QStringLiteral("connect_granola")));
        QTRY_VERIFY(harness.item(QStringLiteral("connectMessage"))->isVisible());
        QCOMPARE(harness.property(QStringLiteral("connectMessage"), "text").toString(),
                 QStringLiteral("That app cannot be connected yet."));

        QVERIFY(harness.click(QStringLiteral("connectDone")));
        QVERIFY(!f.model->showConnectApps());
        AppModel::setShared(nullptr);
    }
};

VEZARU_TEST_GUI_MAIN(TestConnectAppsPage)
#include "tst_connectappspage.moc"
