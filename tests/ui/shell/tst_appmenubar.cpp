#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "Shell/ShellCommands.h"
#include "TestMain.h"
#include "Theme/Fonts.h"
#include "app/common/DisplaySettings.h"
#include "decisions/UndoCoordinator.h"
#include "app/nav/WindowPlaces.h"
#include "groups/GroupsModel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

namespace {
const QByteArray menuWindow = R"(
import QtQuick
import QtQuick.Controls.Basic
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
    static QQuickItem *itemAt(QObject *menu, int index)
    {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
        return item;
    }
    // The menu's items as they stand, by `what` (a separator has none).
    static QStringList menuItems(QObject *menu, const char *what = "text")
    {
        QStringList items;
        for (int i = 0; i < menu->property("count").toInt(); ++i) {
            QQuickItem *item = itemAt(menu, i);
            items.append(item ? item->property(what).toString() : QStringLiteral("?"));
        }
        return items;
    }
    bool openAndClose(QObject *menu)
    {
        QMetaObject::invokeMethod(menu, "open");
        if (!QTest::qWaitFor([menu] { return menu->property("opened").toBool(); }))
            return false;
        QMetaObject::invokeMethod(menu, "close");
        return QTest::qWaitFor([menu] { return !menu->property("visible").toBool(); });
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

    // The keys work with the menus never opened (their items not made yet)
    // as well as after the Go menu was opened once.
    void shortcutsWhileSignedIn_data()
    {
        QTest::addColumn<bool>("openGoMenu");
        QTest::newRow("menus never opened") << false;
        QTest::newRow("Go menu opened once") << true;
    }
    void shortcutsWhileSignedIn()
    {
        QFETCH(bool, openGoMenu);
        f->signIn();
        QVERIFY(load());
        QObject *goMenu = harness->find(QStringLiteral("goMenu"));
        QVERIFY(goMenu);
        if (openGoMenu) {
            QVERIFY(harness->saveScreen(QStringLiteral("shell/menu-bar")));
            QMetaObject::invokeMethod(goMenu, "open");
            QTRY_VERIFY(goMenu->property("opened").toBool());
            QVERIFY(harness->saveScreen(QStringLiteral("shell/menu-go")));
            QMetaObject::invokeMethod(goMenu, "close");
            QTRY_VERIFY(!goMenu->property("visible").toBool());
        }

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

    // The bar's own keys: Right to its first title, Down opens that menu on
    // its first item, Right and Left walk to the next menu and back (on its
    // first item), and the chosen item does what a click does.
    void keyboardWalksTheMenus()
    {
        f->signIn();
        QVERIFY(load());
        QQuickItem *bar = harness->item(QStringLiteral("appMenuBar"));
        QVERIFY(bar);
        bar->forceActiveFocus();
        QObject *appMenu = harness->find(QStringLiteral("appMenu"));
        QObject *editMenu = harness->find(QStringLiteral("editMenu"));
        QVERIFY(appMenu && editMenu);
        press(Qt::Key_Right, Qt::NoModifier);
        press(Qt::Key_Down, Qt::NoModifier);
        QTRY_VERIFY(appMenu->property("opened").toBool());
        QCOMPARE(appMenu->property("currentIndex").toInt(), 0);
        QCOMPARE(menuItems(appMenu), (QStringList{QStringLiteral("Settings…"), QString(), QStringLiteral("Quit Vezaru")}));
        press(Qt::Key_Right, Qt::NoModifier);
        QTRY_VERIFY(editMenu->property("opened").toBool());
        QVERIFY(!appMenu->property("visible").toBool());
        QCOMPARE(menuItems(editMenu).size(), 2);
        press(Qt::Key_Left, Qt::NoModifier);
        QTRY_VERIFY(appMenu->property("opened").toBool());
        QCOMPARE(appMenu->property("currentIndex").toInt(), 0);
        press(Qt::Key_Space, Qt::NoModifier);
        QTRY_VERIFY(f->model->showAccount());
        QCOMPARE(opened, 1);
    }

    // F10 is the keyboard's way in from anywhere in the window: the first
    // menu opens on its first item; Left and Right go round the bar, each
    // menu on its first item (a reader hears an item, not a bare menu);
    // Escape, and a choice, give the keyboard back to the field that had it,
    // before the choice opens what it opens.
    void f10ReachesTheMenusAndGivesTheKeyboardBack()
    {
        f->signIn();
        QVERIFY(load());
        QQuickWindow *window = harness->window();
        QQuickItem *field = harness->item(QStringLiteral("field"));
        QVERIFY(field);
        field->forceActiveFocus(Qt::TabFocusReason);
        QObject *appMenu = harness->find(QStringLiteral("appMenu"));
        QObject *editMenu = harness->find(QStringLiteral("editMenu"));
        QObject *goMenu = harness->find(QStringLiteral("goMenu"));
        QVERIFY(appMenu && editMenu && goMenu);
        const auto onFirstItem = [window](QObject *menu) {
            return menu->property("opened").toBool() && menu->property("currentIndex").toInt() == 0
                && window->activeFocusItem() == itemAt(menu, 0);
        };

        press(Qt::Key_F10, Qt::NoModifier);
        QTRY_VERIFY(onFirstItem(appMenu));
        press(Qt::Key_Right, Qt::NoModifier);
        QTRY_VERIFY(onFirstItem(editMenu));
        QVERIFY(!appMenu->property("visible").toBool());
        press(Qt::Key_Left, Qt::NoModifier);
        QTRY_VERIFY(onFirstItem(appMenu));
        press(Qt::Key_Left, Qt::NoModifier);
        QTRY_VERIFY(onFirstItem(goMenu));
        press(Qt::Key_Escape, Qt::NoModifier);
        QTRY_VERIFY(!goMenu->property("visible").toBool());
        QTRY_COMPARE(window->activeFocusItem(), field);

        // F10 again, Return on "Settings…": the account opens, the menu gone
        // and the keyboard back on the field by the time it does.
        QQuickItem *focusedAtTheChoice = nullptr;
        connect(f->model.get(), &AppModel::showAccountChanged, this,
                [&] { focusedAtTheChoice = window->activeFocusItem(); });
        press(Qt::Key_F10, Qt::NoModifier);
        QTRY_VERIFY(onFirstItem(appMenu));
        press(Qt::Key_Return, Qt::NoModifier);
        QTRY_VERIFY(f->model->showAccount());
        QCOMPARE(focusedAtTheChoice, field);
        QVERIFY(!appMenu->property("visible").toBool());
        QCOMPARE(opened, 1);
    }

    // A menu closed by Escape with the pointer still on its title opens
    // again with the next click on the title.
    void aClickOpensTheMenuAgainAfterEscape()
    {
        f->signIn();
        QVERIFY(load());
        QQuickWindow *window = harness->window();
        QQuickItem *bar = harness->item(QStringLiteral("appMenuBar"));
        QObject *editMenu = harness->find(QStringLiteral("editMenu"));
        QVERIFY(bar && editMenu);
        QQuickItem *title = nullptr;
        QMetaObject::invokeMethod(bar, "itemAt", Q_RETURN_ARG(QQuickItem *, title), Q_ARG(int, 1));
        QVERIFY(title);
        // As on a desktop with a pointer (the offscreen platform asks for no hover).
        title->setProperty("hoverEnabled", true);
        const QPoint centre = title->mapToScene(QPointF(title->width() / 2, title->height() / 2)).toPoint();
        QTest::mouseMove(window, centre);
        QTRY_VERIFY(title->property("hovered").toBool());
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
            QTRY_VERIFY2(editMenu->property("opened").toBool(), qPrintable(QString::number(round)));
            press(Qt::Key_Escape, Qt::NoModifier);
            QTRY_VERIFY(!editMenu->property("visible").toBool());
        }
    }

    // Opened once, the Go menu keeps an item for each place, in order, as the
    // places change (here from the sections to the home's places at sign-in).
    void goMenuItemsFollowThePlaces()
    {
        // Items made as the places change are made in the window's scene.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("graphical object")));
        QVERIFY(load());
        QObject *goMenu = harness->find(QStringLiteral("goMenu"));
        QVERIFY(goMenu);
        // A menu makes its list, its items and its separators as it first opens.
        const auto made = [](QObject *menu, const char *type) {
            const QList<QObject *> parts = menu->findChildren<QObject *>();
            return std::count_if(parts.cbegin(), parts.cend(), [type](const QObject *part) { return part->inherits(type); });
        };
        QObject *appMenu = harness->find(QStringLiteral("appMenu"));
        QVERIFY(appMenu);
        QCOMPARE(made(goMenu, "QQuickListView"), 0);
        QCOMPARE(made(appMenu, "QQuickMenuSeparator"), 0);
        QVERIFY(openAndClose(appMenu));
        QCOMPARE(made(appMenu, "QQuickListView"), 1);
        QCOMPARE(made(appMenu, "QQuickMenuSeparator"), 1);
        QVERIFY(openAndClose(goMenu));
        const auto names = [](const QList<GoMenuItem> &places) {
            QStringList out;
            for (const GoMenuItem &place : places)
                out.append(QStringLiteral("goItem_") + place.kind + (place.id.isEmpty() ? QString() : u'_' + place.id));
            return out;
        };
        ShellCommands commands(f->model.get(), nullptr);
        const QStringList signedOut = names(commands.goItems());
        QCOMPARE(menuItems(goMenu, "objectName"), signedOut);
        f->signIn();
        QVERIFY(names(commands.goItems()) != signedOut);
        // The groups may come after the home's places.
        QTRY_COMPARE(menuItems(goMenu, "objectName"), names(commands.goItems()));
        QStringList titles;
        for (const GoMenuItem &place : commands.goItems())
            titles.append(place.title);
        QCOMPARE(menuItems(goMenu), titles);
        const QStringList signedIn = names(commands.goItems());
        QVERIFY(openAndClose(goMenu));
        QCOMPARE(menuItems(goMenu, "objectName"), signedIn);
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

    // The items bound to the platform's standard keys hand Qt the standard key
    // itself (an int, as Qt Quick's own StandardKey gives), so they take and
    // show whatever the platform binds to it.
    void standardKeys_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QKeySequence::StandardKey>("key");
        QTest::newRow("quit") << "quitAction" << QKeySequence::Quit;
        QTest::newRow("undo") << "undoAction" << QKeySequence::Undo;
        QTest::newRow("redo") << "redoAction" << QKeySequence::Redo;
        QTest::newRow("bigger text") << "biggerTextAction" << QKeySequence::ZoomIn;
        QTest::newRow("smaller text") << "smallerTextAction" << QKeySequence::ZoomOut;
    }
    void standardKeys()
    {
        QFETCH(QString, action);
        QFETCH(QKeySequence::StandardKey, key);
        QVERIFY(load());
        QObject *item = harness->find(action);
        QVERIFY(item);
        const QVariant shortcut = item->property("shortcut");
        QCOMPARE(shortcut.typeId(), QMetaType::Int);
        QCOMPARE(shortcut.toInt(), int(key));
    }

    void goMenuFollowsTheLayout()
    {
        ShellCommands commands(f->model.get(), nullptr);
        f->signIn();
        const QList<GoMenuItem> items = commands.goItems();
        QVERIFY(!items.isEmpty());
        // Every group is a place of its own, which a narrow window has no sidebar for.
        f->model->groups()->reload();
        QTRY_VERIFY(!f->model->groups()->groups().isEmpty());
        const QList<GoMenuItem> withGroups = commands.goItems();
        QStringList groupItems;
        for (const GoMenuItem &item : withGroups)
            if (item.kind == u"group")
                groupItems.append(item.id + u' ' + item.title);
        QStringList groups;
        for (const TeamGroup &group : f->model->groups()->groups())
            groups.append(group.id + u' ' + group.name);
        QCOMPARE(groupItems, groups);
        const TeamGroup first = f->model->groups()->groups().constFirst();
        if (commands.homeLayout()) {
            QCOMPARE(items.first().kind, QStringLiteral("home"));
            QCOMPARE(items.last().title, QStringLiteral("Wins"));
            QVERIFY(items.size() - groupItems.size() <= 11);
            commands.go(QStringLiteral("group"), first.id);
            QCOMPARE(WindowPlaces::place(f->model->route()), WindowPlace::group(first.id));
            commands.openWins();
            QCOMPARE(f->model->sheet()->kind, HomeSheet::Kind::Wins);
        } else {
            QStringList titles;
            for (const GoMenuItem &item : items)
                if (item.kind == u"section")
                    titles.append(item.title);
            QCOMPARE(titles, (QStringList{"Today", "Goals", "Talk", "Account"}));
            commands.go(QStringLiteral("group"), first.id);
            QCOMPARE(f->model->legacyGroupOpen(), std::optional(first.id));
        }
        // Locked: nothing to go to, Refresh still works.
        f->model->setLocked(true);
        QVERIFY(!commands.canGo());
        QVERIFY(commands.canRefresh());
    }
};

VEZARU_TEST_GUI_MAIN(TestAppMenuBar)
#include "tst_appmenubar.moc"
