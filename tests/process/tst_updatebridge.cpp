#include "AppModelFixture.h"
#include "TestMain.h"
#include "UpdateDriver.h"

#include <QTest>

namespace {
// A driver whose reports the test sends, counting the checks it is asked for.
class ScriptedDriver : public UpdateDriver
{
    Q_OBJECT
public:
    int background = 0;
    int byPerson = 0;
    void checkInBackground() override { ++background; }
    void checkByPerson() override { ++byPerson; }
};
} // namespace

// The update prompt moves only on what the driver reports; the app's own
// driver never finds anything.
class TestUpdateBridge : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reportsMoveThePrompt()
    {
        AppModelFixture f;
        ScriptedDriver driver;
        UpdateBridge bridge(f.model.get(), &driver);
        using Kind = UpdatePrompt::Kind;

        // A check the person started, or one the driver shows itself, never offers the card.
        Q_EMIT driver.updateFound(QStringLiteral("2.0"), true, false);
        Q_EMIT driver.updateFound(QStringLiteral("2.0"), false, true);
        QCoreApplication::processEvents();
        QCOMPARE(f.model->updatePrompt().kind, Kind::None);

        Q_EMIT driver.updateFound(QStringLiteral("2.0"), false, false);
        QTRY_COMPARE(f.model->updatePrompt(), UpdatePrompt::available(QStringLiteral("2.0")));

        f.model->startUpdateInstall();
        QCOMPARE(driver.byPerson, 1);
        QCOMPARE(f.model->updatePrompt(), UpdatePrompt::installing(QStringLiteral("2.0")));
        // The driver's window got attention: installing stays.
        Q_EMIT driver.gotAttention();
        QCoreApplication::processEvents();
        QCOMPARE(f.model->updatePrompt().kind, Kind::Installing);
        // The session ended without a restart: offered again.
        Q_EMIT driver.sessionWillFinish();
        QTRY_COMPARE(f.model->updatePrompt(), UpdatePrompt::available(QStringLiteral("2.0")));
        Q_EMIT driver.gotAttention();
        QTRY_COMPARE(f.model->updatePrompt(), UpdatePrompt::dismissed(QStringLiteral("2.0")));

        f.model->manualRefresh();
        QCOMPARE(driver.background, 1);
        QVERIFY(UpdateBridge::supportsGentleReminders());
        QVERIFY(!UpdateBridge::shouldShowScheduledUpdate(true));
    }

    void theAppsDriverNeverOffersAnUpdate()
    {
        AppModelFixture f;
        NoUpdateDriver driver;
        UpdateBridge bridge(f.model.get(), &driver);
        f.model->manualRefresh();
        f.model->startUpdateInstall();
        QCoreApplication::processEvents();
        QCOMPARE(f.model->updatePrompt().kind, UpdatePrompt::Kind::None);
    }
};

VEZARU_TEST_MAIN(TestUpdateBridge)
#include "tst_updatebridge.moc"
