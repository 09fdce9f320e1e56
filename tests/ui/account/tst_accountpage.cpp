#include "AppModelFixture.h"
#include "PersonRoutes.h"
#include "QmlHarness.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "app/AccountArea.h"
#include "session/AccountDeletionModel.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

// The account page against the stand-in with the seeded person: who is in,
// the devices with one signed out, the lock, and the whole deletion flow.
class TestAccountPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    std::unique_ptr<QmlHarness> harness;
    AccountArea &account() { return *f->model->account(); }

    bool load()
    {
        harness = std::make_unique<QmlHarness>();
        if (!harness->loadData("import QtQuick\nimport VadiziRO\nItem { width: 680; height: 2300\n"
                               "AccountPage {}\n}\n")) {
            qWarning("%s", qPrintable(harness->errors()));
            return false;
        }
        return true;
    }
    bool pictures(const QString &name)
    {
        Calm *theme = harness->engine().singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm"));
        theme->forceDark(false);
        bool ok = harness->saveScreen(QStringLiteral("account/") + name + QStringLiteral("-light"));
        theme->forceDark(true);
        ok = harness->saveScreen(QStringLiteral("account/") + name + QStringLiteral("-dark")) && ok;
        theme->forceDark(false);
        return ok;
    }
    QString text(const QString &name) { return harness->property(name, "text").toString(); }
    bool shown(const QString &name)
    {
        QQuickItem *item = harness->item(name);
        return item && item->isVisible();
    }
    bool enabled(const QString &name)
    {
        QQuickItem *item = harness->item(name);
        return item && item->isEnabled();
    }
    void type(const QString &field, const QString &value)
    {
        QObject *input = harness->find(field + QStringLiteral("Input"));
        QVERIFY(input);
        input->setProperty("text", value);
    }

private Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
        f = std::make_unique<AppModelFixture>();
        f->signIn();
        AppModel::setShared(f->model.get());
    }
    void cleanup()
    {
        harness.reset();
        AppModel::setShared(nullptr);
        f.reset();
    }

    void theSeededPersonAndTheirDevicesShow()
    {
        QVERIFY(load());
        const Session &session = *f->model->session();
        QCOMPARE(text("identityName"), session.name);
        QCOMPARE(text("identityLine"), session.cosName + QStringLiteral(" is your Zurur iv Adoze."));
        QTRY_VERIFY(harness->item("device_dev-iph1"));
        QVERIFY(!text("lockNote").isEmpty());
        QVERIFY(text("versionLine").startsWith(QStringLiteral("Vezaru Zurur iv Adoze, version ")));
        QVERIFY(pictures(QStringLiteral("account-page")));

        // Signing another device out asks first, then the row goes.
        QVERIFY(harness->click("deviceSignOut_dev-iph1"));
        QTRY_VERIFY(shown("deviceConfirm"));
        QVERIFY(text("deviceConfirmTitle").startsWith(QStringLiteral("Sign out ")));
        QVERIFY(pictures(QStringLiteral("account-device-confirm")));
        QVERIFY(harness->click("deviceConfirmAction"));
        QVERIFY(!shown("deviceConfirm"));
        QTRY_VERIFY(!harness->item("device_dev-iph1"));
        QCOMPARE(countRequests(*f->server, "/api/dash/device-revoke"), 1);

        // A refusal leaves the row and says so under the list.
        f->server->scriptReply(QStringLiteral("/api/dash/device-revoke"), 500, "{}");
        QVERIFY(harness->click("deviceSignOut_dev-mac1"));
        QVERIFY(harness->click("deviceConfirmAction"));
        QTRY_VERIFY(shown("deviceNote"));
        QVERIFY(text("deviceNote").startsWith(QStringLiteral("Could not sign out ")));
        QVERIFY(harness->item("device_dev-mac1"));
    }

    void aClosedLockTurnsOffWhatChangesTheAccount()
    {
        QVERIFY(load());
        QTRY_VERIFY(harness->item("device_dev-iph1"));
        QVERIFY(enabled("signOutHere"));
        f->model->setLocked(true);
        QVERIFY(!enabled("signOutHere"));
        QVERIFY(!enabled("signOutEverywhere"));
        QVERIFY(!enabled("deleteAccount"));
        QVERIFY(!enabled("appsRow"));
        QVERIFY(!enabled("deviceSignOut_dev-iph1"));
        // The model refuses too, whatever a view asks.
        account().revokeDevice(QStringLiteral("dev-iph1"));
        QVERIFY(account().revokingIds().isEmpty());
        f->model->setLocked(false);
        QVERIFY(enabled("signOutHere"));
    }

    void theDeletionAsksForTheMailedCodeAndTheWord()
    {
        QVERIFY(load());
        QVERIFY(harness->click("deleteAccount"));
        QTRY_VERIFY(shown("deleteAccountSheet"));
        QVERIFY(pictures(QStringLiteral("account-delete-explain")));
        QVERIFY(harness->click("deleteSendCode"));
        QTRY_VERIFY(shown("deleteCode"));
        QVERIFY(text("deleteSentTo").startsWith(QStringLiteral("We emailed")));
        const std::optional<QString> code = PersonRoutes::deletionCode(*f->server, QStringLiteral("p-ada"));
        QVERIFY(code);

        // Without the word the button stays off; a wrong code is refused.
        type("deleteCode", QStringLiteral("000000") == *code ? QStringLiteral("111111") : QStringLiteral("000000"));
        QVERIFY(!enabled("deleteConfirm"));
        type("deleteWord", QStringLiteral(" delete "));
        QVERIFY(enabled("deleteConfirm"));
        QVERIFY(pictures(QStringLiteral("account-delete-code")));
        QVERIFY(harness->click("deleteConfirm"));
        QTRY_VERIFY(shown("deleteProblem"));
        QTRY_VERIFY2(shown("deleteCode"), qPrintable(account().deletion()->problemText()));
        QVERIFY(pictures(QStringLiteral("account-delete-wrong")));

        QCOMPARE(text("deleteProblem"), account().deletion()->problemText());
    }
};

VEZARU_TEST_GUI_MAIN(TestAccountPage)
#include "tst_accountpage.moc"
