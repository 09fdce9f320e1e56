#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "Shell/ShellCommands.h"
#include "TestMain.h"
#include "Theme/Fonts.h"
#include "app/DisplaySettings.h"
#include "decisions/UndoCoordinator.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

namespace {
const QByteArray menuWindow = R"(
import QtQuick
import QtQuick.Controls
import VadiziRO
ApplicationWindow {
    objectName: "mainWindow"
    width: 820
    height: 300
    visible: true
    menuBar: AppMenuBar {}
    TextField { objectName: "field"; x: 20; y: 20; width: 300 }
}
)";
} // namespace

// The menu bar's items and their Ctrl shortcuts reach the model.
class TestAppMenuBar : public QObject
{
    Q_OBJECT

    int opened = 0;
    int updateChecks = 0;
    std::unique_ptr<AppModelFixture> f;
    std::unique_ptr<QmlHarness> harness;

    bool load()
    {
        AppModel::setShared(f->model.get());
        connect(f->model.get(), &AppModel::appUpdateCheckRequested, this, [this] { ++updateChecks; });
        harness = std::make_unique<QmlHarness>();
        if (!harness->loadData(menuWindow)) {
            qWarning() << harness->errors();
            return false;
        }
        harness->window()->requestActivate();
        return QTest::qWaitForWindowActive(harness->window());
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(harness->window(), key, modifiers);
    }

private Q_SLOTS:
    void initTestCase()
    {
        Fonts::registerBundled();
        ShellCommands::setWindowOpener([this] { ++opened; });
    }
    void cleanupTestCase() { ShellCommands::setWindowOpener({}); }
    void init()
    {
        opened = 0;
        updateChecks = 0;
        f = std::make_unique<AppModelFixture>();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
    }
    void cleanup()
    {
        harness.reset();
        f.reset();
    }

    void shortcutsWhileSignedIn()
    {
        f->signIn();
        QVERIFY(load());
        QVERIFY(harness->saveScreen(QStringLiteral("shell/menu-bar")));
        QObject *goMenu = harness->find(QStringLiteral("goMenu"));
        QVERIFY(goMenu);
        QMetaObject::invokeMethod(goMenu, "open");
        QTRY_VERIFY(goMenu->property("opened").toBool());
        QVERIFY(harness->saveScreen(QStringLiteral("shell/menu-go")));
        QMetaObject::invokeMethod(goMenu, "close");
        QTRY_VERIFY(!goMenu->property("visible").toBool());

        press(Qt::Key_R);
        QCOMPARE(updateChecks, 1); // the manual refresh asks for the update check first

        press(Qt::Key_Plus);
        QVERIFY(f->model->display()->textScale() > 1.0);
        press(Qt::Key_0);
        QCOMPARE(f->model->display()->textScale(), 1.0);
        // At 1.0 the text cannot get smaller.
        press(Qt::Key_Minus);
        QCOMPARE(f->model->display()->textScale(), 1.0);

        press(Qt::Key_Comma);
        QVERIFY(f->model->showAccount());
        QCOMPARE(opened, 1);

        // Going anywhere closes the account view and opens the window.
        press(Qt::Key_1);
        QVERIFY(!f->model->showAccount());
        QCOMPARE(opened, 2);
        if (f->model->homeAvailable()) {
            QVERIFY(f->model->route().isEmpty());
            press(Qt::Key_K);
            QCOMPARE(f->model->route().size(), 1);
        } else {
            QCOMPARE(f->model->selectedTab(), AppTab::Today);
            press(Qt::Key_3);
            QCOMPARE(f->model->selectedTab(), AppTab::Talk);
        }
        QCOMPARE(opened, 3);
    }

    void undoNamesAndUndoesTheDecision()
    {
        f->signIn();
        QVERIFY(load());
        const QString id = f->model->approvals()->value()->items.first().id;
        QVERIFY(f->model->undo()->start(id, DecisionAction::Approve));
        QObject *undo = harness->find(QStringLiteral("undoAction"));
        QVERIFY(undo);
        QTRY_COMPARE(undo->property("text").toString(), QStringLiteral("Undo Approve"));
        press(Qt::Key_Z);
        QTRY_VERIFY(!f->model->hasPendingUndo());
        QCOMPARE(undo->property("text").toString(), QStringLiteral("Undo"));
    }

    void signedOutOnlyTextSizeWorks()
    {
        QVERIFY(load());
        press(Qt::Key_R);
        press(Qt::Key_Comma);
        press(Qt::Key_1);
        QCOMPARE(updateChecks, 0);
        QCOMPARE(opened, 0);
        QVERIFY(!f->model->showAccount());
        QVERIFY(!harness->find(QStringLiteral("settingsAction"))->property("enabled").toBool());
        press(Qt::Key_Plus);
        QVERIFY(f->model->display()->textScale() > 1.0);
    }

    void shortcutTexts_data()
    {
        QTest::addColumn<QVariant>("shortcut");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << QVariant(QStringLiteral("Ctrl+R")) << "Ctrl+R";
        QTest::newRow("standard key") << QVariant(int(QKeySequence::Undo)) << "Ctrl+Z";
        QTest::newRow("sequence") << QVariant::fromValue(QKeySequence(QStringLiteral("Ctrl+,"))) << "Ctrl+,";
        QTest::newRow("none") << QVariant() << "";
    }
    void shortcutTexts()
    {
        QFETCH(QVariant, shortcut);
        QFETCH(QString, text);
        QCOMPARE(ShellCommands::shortcutText(shortcut), text);
    }

    void goMenuFollowsTheLayout()
    {
        ShellCommands commands(f->model.get(), nullptr);
        f->signIn();
        const QList<GoMenuItem> items = commands.goItems();
        QVERIFY(!items.isEmpty());
        if (commands.homeLayout()) {
            QCOMPARE(items.first().kind, QStringLiteral("home"));
            QCOMPARE(items.last().title, QStringLiteral("Wins"));
            QVERIFY(items.size() <= 11);
            commands.openWins();
            QCOMPARE(f->model->sheet()->kind, HomeSheet::Kind::Wins);
        } else {
            QStringList titles;
            for (const GoMenuItem &item : items)
                titles.append(item.title);
            QCOMPARE(titles, (QStringList{"Today", "Goals", "Talk", "Account"}));
        }
        // Locked: nothing to go to, Refresh still works.
        f->model->setLocked(true);
        QVERIFY(!commands.canGo());
        QVERIFY(commands.canRefresh());
    }
};

VEZARU_TEST_GUI_MAIN(TestAppMenuBar)
#include "tst_appmenubar.moc"
