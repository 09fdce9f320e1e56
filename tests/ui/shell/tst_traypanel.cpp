/*
 * Checks the tray panel from two sides. The table-driven cases build a MenuBarStatus by hand, wrap
 * it in a PanelStatus and assign that to the loaded panel, so no account or server decides what
 * shows. The remaining cases share an AppModelFixture's model before loading the QML, so the panel
 * takes its state from the model, and clicks and keys are judged by their effect on it. Opening
 * the main window is replaced by a counter, reset before each test, and requests to dismiss the
 * panel are counted with a signal spy.
 */
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "Shell/PanelStatus.h"
#include "Shell/ShellCommands.h"
#include "TestMain.h"
#include "Theme/Fonts.h"
#include "app/nav/WindowSection.h"
#include "devices/MenuBarStatus.h"
#include "app/nav/WindowPlaces.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// Lets the struct travel inside a QVariant, which the data table's status column relies on.
Q_DECLARE_METATYPE(MenuBarStatus)

namespace {
// The panel is the root object here, so a test can set its status property directly on
// harness.root().
const QByteArray panelView = R"(
import QtQuick
import VadiziRO
TrayPanel {}
)";

using Kind = MenuBarStatus::Phase::Kind;

// A status for the phases that show a title block or loading card. The waiting and due fields keep
// their defaults, so a row built from this must not expect cards.
MenuBarStatus titled(Kind kind, const QString &title, const QString &detail = {})
{
    MenuBarStatus status;
    status.phase = MenuBarStatus::Phase::of(kind);
    status.title = title;
    status.detail = detail;
    return status;
}

// A status with both cards filled in. The texts follow the arguments: waiting 3 gives "3 drafts
// waiting", 0 gives "No drafts waiting".
MenuBarStatus withCards(MenuBarStatus::Phase phase, qint64 waiting, WidgetSnapshot::Due::Kind due)
{
    MenuBarStatus status;
    status.phase = phase;
    status.waiting = waiting;
    status.waitingLine = waiting > 0 ? QString::number(waiting) + QStringLiteral(" drafts waiting")
                                     : QStringLiteral("No drafts waiting");
    status.waitingCaption = QStringLiteral("waiting for you");
    // Just the overdue kind gets a detail line, and clear gets its own title. Today and upcoming
    // share the heading and title, so upcoming differs from today by its kind alone.
    status.due.kind = due;
    status.dueHeading = due == WidgetSnapshot::Due::Kind::overdue ? "Overdue" : "Today";
    status.dueTitle = due == WidgetSnapshot::Due::Kind::clear ? "Nothing due today" : "Send the board pack";
    status.dueDetail = due == WidgetSnapshot::Due::Kind::overdue ? "Was due Monday" : QString();
    status.note = QStringLiteral("As of 9:41");
    status.live = true;
    return status;
}
} // namespace

// The tray's panel in each phase, offscreen: what shows, what the keys and
// buttons do.
class TestTrayPanel : public QObject
{
    Q_OBJECT

    int opened = 0;

    // An item that does not exist counts as not shown, so names in a hidden list pass whether the
    // panel never made the item or made it invisible. A visible name needs both the item and
    // visible parents, since isVisible() takes the parents into account.
    bool shows(QmlHarness &harness, const char *name)
    {
        QQuickItem *item = harness.item(QString::fromLatin1(name));
        return item && item->isVisible();
    }

private Q_SLOTS:
    // The opener is static state of ShellCommands, so one registration serves all the tests. The
    // lambda captures this, which is why cleanupTestCase() replaces it with an empty one before
    // the test object goes.
    void initTestCase()
    {
        Fonts::registerBundled();
        ShellCommands::setWindowOpener([this] { ++opened; });
    }
    // Runs before every test and every data row, so counts of opened windows start at 0 each time.
    // The warning pattern has to be set again here because Qt Test forgets it after each test
    // function.
    void init()
    {
        opened = 0;
        // Matches messages that begin with a QML file's location or with "QML", so a binding error
        // such as one starting "qrc:/" fails the test while unrelated warnings pass.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
    }
    void cleanupTestCase() { ShellCommands::setWindowOpener({}); }

    // Each row names items that must show and items that must not. The hidden lists carry the
    // contrast between phases: loading has its card in place of the title block, while unreachable
    // has the title block and a try-again button.
    void eachPhase_data()
    {
        QTest::addColumn<MenuBarStatus>("status");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("hidden");
        const QDateTime asOf(QDate(2026, 3, 2), QTime(9, 41));
        QTest::newRow("signedOut") << titled(Kind::signedOut, "You are signed out", "Open Vezaru to sign in.") << false
                                   << QStringList{"panelTitleBlock", "panelSignInButton", "panelQuitButton"}
                                   << QStringList{"panelSettingsButton", "panelActions", "panelWaitingCard",
                                                  "panelLoadingCard", "panelTryAgainButton"};
        QTest::newRow("loading") << titled(Kind::loading, "Checking with your Zurur iv Adoze") << true
                                 << QStringList{"panelLoadingCard", "panelSettingsButton"}
                                 << QStringList{"panelTitleBlock", "panelActions", "panelWaitingCard",
                                                "panelSignInButton"};
        QTest::newRow("unreachable") << titled(Kind::unreachable, "Could not reach Vezaru", "It keeps trying.") << true
                                     << QStringList{"panelTitleBlock", "panelTryAgainButton", "panelSettingsButton"}
                                     << QStringList{"panelActions", "panelWaitingCard", "panelLoadingCard"};
        QTest::newRow("notSetUp") << titled(Kind::notSetUp, "Not set up yet", "Your approvals will show here.") << true
                                  << QStringList{"panelTitleBlock", "panelActions"}
                                  << QStringList{"panelWaitingCard", "panelNextCard", "panelTryAgainButton"};
        QTest::newRow("ready") << withCards(MenuBarStatus::Phase::of(Kind::ready), 3, WidgetSnapshot::Due::Kind::today)
                               << true
                               << QStringList{"panelWaitingCard", "panelNextCard", "panelActions", "panelNote",
                                              "panelWaitingCount"}
                               << QStringList{"panelTitleBlock", "panelRefreshNote", "panelLockLine"};
        // With nothing waiting the card itself stays and just its count goes; likewise a clear day
        // keeps the next card but drops its detail line.
        QTest::newRow("ready, nothing waiting, clear")
            << withCards(MenuBarStatus::Phase::of(Kind::ready), 0, WidgetSnapshot::Due::Kind::clear) << true
            << QStringList{"panelWaitingCard", "panelNextCard"} << QStringList{"panelWaitingCount", "panelDueDetail"};
        // Stale data keeps its cards. The refresh note takes the place of the ordinary note, even
        // though withCards() fills that note in.
        MenuBarStatus stale = withCards(MenuBarStatus::Phase::stale(asOf), 120, WidgetSnapshot::Due::Kind::overdue);
        QTest::newRow("stale") << stale << true
                               << QStringList{"panelRefreshNote", "panelWaitingCard", "panelNextCard", "panelDueDetail"}
                               << QStringList{"panelNote", "panelTitleBlock"};
        // Locking is a flag on top of the ready phase, not a phase of its own, so the waiting card
        // is still expected beside the lock line.
        MenuBarStatus locked = withCards(MenuBarStatus::Phase::of(Kind::ready), 2, WidgetSnapshot::Due::Kind::upcoming);
        locked.locked = true;
        locked.lockedLine = QStringLiteral("Locked. Open Vezaru to read the drafts.");
        QTest::newRow("locked") << locked << true << QStringList{"panelLockLine", "panelWaitingCard"}
                                << QStringList{"panelTitleBlock"};
    }
    void eachPhase()
    {
        QFETCH(MenuBarStatus, status);
        QFETCH(bool, signedIn);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, hidden);
        // Made first, so the panel goes before the status it shows.
        PanelStatus panelStatus(nullptr, nullptr);
        QmlHarness harness;
        QVERIFY2(harness.loadData(panelView), qPrintable(harness.errors()));
        // The status is filled in before the panel receives it, so the panel never binds to a
        // half-built one.
        panelStatus.setStatus(status, signedIn, false, QStringLiteral("Ada's helper"));
        harness.root()->setProperty("status", QVariant::fromValue(&panelStatus));
        for (const QString &name : visible)
            QVERIFY2(shows(harness, name.toLatin1()), qPrintable(name));
        for (const QString &name : hidden)
            QVERIFY2(!shows(harness, name.toLatin1()), qPrintable(name));
        // The width must be the same for all rows, whatever the phase shows.
        QCOMPARE(harness.item(QStringLiteral("trayPanel"))->width(), 340.0);
        // Turns the row's name into a file name by replacing each run of non-letters with one
        // dash: "ready, nothing waiting, clear" becomes "ready-nothing-waiting-clear". Digits are
        // replaced too, so row names must differ in their letters.
        const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^a-zA-Z]+"), "-");
        QVERIFY(harness.saveScreen(QStringLiteral("shell/tray-panel-") + row));
    }

    void cardsSpeakAndShowTheStatusVerbatim()
    {
        // Made first, so the panel goes before the status it shows.
        PanelStatus panelStatus(nullptr, nullptr);
        QmlHarness harness;
        QVERIFY2(harness.loadData(panelView), qPrintable(harness.errors()));
        MenuBarStatus status
            = withCards(MenuBarStatus::Phase::of(Kind::ready), 120, WidgetSnapshot::Due::Kind::overdue);
        panelStatus.setStatus(status, true, true, QString());
        harness.root()->setProperty("status", QVariant::fromValue(&panelStatus));
        // A count above 99 is shown in full on the card.
        QCOMPARE(harness.property("panelWaitingCount", "text").toString(), QStringLiteral("120"));
        QCOMPARE(panelStatus.dueSpoken(), QStringLiteral("Overdue, Send the board pack, Was due Monday"));
        QCOMPARE(panelStatus.waitingHint(), QStringLiteral("Opens Home"));
        QCOMPARE(panelStatus.talkTitle(), QStringLiteral("Talk"));
        QCOMPARE(panelStatus.talkShortcut(), QStringLiteral("Ctrl+K"));
        QCOMPARE(harness.property("panelTalkButton", "text").toString(), QStringLiteral("Talk"));
        // Clear: the card's spoken label is the title alone.
        status.due.kind = WidgetSnapshot::Due::Kind::clear;
        // The last two arguments change along with the status: true with an empty name gave "Talk"
        // and Ctrl+K, false with "Mira" gives "Talk to Mira" and Ctrl+3.
        panelStatus.setStatus(status, true, false, QStringLiteral("Mira"));
        // The heading and "Was due Monday" are still set from the overdue status, so this shows
        // that the due kind decides what is spoken, not whether the other fields are empty.
        QCOMPARE(panelStatus.dueSpoken(), status.dueTitle);
        QCOMPARE(panelStatus.talkTitle(), QStringLiteral("Talk to Mira"));
        QCOMPARE(panelStatus.talkShortcut(), QStringLiteral("Ctrl+3"));
        QCOMPARE(panelStatus.nextHint(), QStringLiteral("Opens Goals"));
    }

    void buttonsAndKeysOpenTheWindowAndCloseThePanel()
    {
        AppModelFixture f;
        f.signIn();
        // Must come before the load, as no status is assigned in this test and the panel finds its
        // model through the shared one. The fixture is declared before the harness so that the
        // model outlives the panel.
        AppModel::setShared(f.model.get());
        QmlHarness harness;
        QVERIFY2(harness.loadData(panelView), qPrintable(harness.errors()));
        // Against the stand-in the seeded account is ready.
        QTRY_COMPARE(harness.property("trayPanel", "phase").toInt(), int(PanelStatus::Phase::Ready));
        QVERIFY(harness.saveScreen(QStringLiteral("shell/tray-panel-standin")));
        // Asks the panel's own engine for the singleton, so the spy watches the instance the QML
        // uses. The panel is loaded first, which brings in the module that the type lookup needs.
        auto *commands
            = harness.engine().singletonInstance<ShellCommands *>(qmlTypeId("VadiziRO", 1, 0, "ShellCommands"));
        QVERIFY(commands);
        QSignalSpy dismissed(commands, &ShellCommands::panelDismissRequested);

        // Set so that the click has something to undo: the waiting card must leave the account
        // view as well as choose Today.
        f.model->setShowAccount(true);
        QVERIFY(harness.click(QStringLiteral("panelWaitingCard")));
        QCOMPARE(opened, 1);
        QCOMPARE(dismissed.count(), 1);
        QCOMPARE(f.model->windowSection(), WindowSection::Today);
        QVERIFY(!f.model->showAccount());

        QVERIFY(harness.click(QStringLiteral("panelSettingsButton")));
        QVERIFY(f.model->showAccount());
        QCOMPARE(opened, 2);

        // Ctrl+2 opens Goals the way the sidebar's section does (in the home
        // layout that is home, away from the assistant's page); Ctrl+O opens
        // the window as it is.
        f.model->setRoute(WindowPlaces::path(WindowPlace::chief()));
        harness.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(harness.window()));
        QTest::keyClick(harness.window(), Qt::Key_2, Qt::ControlModifier);
        // In the home layout the key leads to Today and empties the route set above; in the tab
        // layout it leads to Goals and the route stays.
        const WindowSection goals = f.model->homeAvailable() ? WindowSection::Today : WindowSection::Goals;
        QCOMPARE(f.model->windowSection(), goals);
        QVERIFY(!f.model->showAccount());
        QCOMPARE(f.model->route().isEmpty(), f.model->homeAvailable());
        QCOMPARE(opened, 3);
        QTest::keyClick(harness.window(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(opened, 4);
        QCOMPARE(f.model->windowSection(), goals);
        // One dismissal for each of the four actions: waiting card, settings button, Ctrl+2 and
        // Ctrl+O. It matches opened, which is also 4.
        QCOMPARE(dismissed.count(), 4);
    }

    void signedOutOpenLeavesTheSectionAlone()
    {
        AppModelFixture f;
        AppModel::setShared(f.model.get());
        QmlHarness harness;
        QVERIFY2(harness.loadData(panelView), qPrintable(harness.errors()));
        QCOMPARE(harness.property("trayPanel", "phase").toInt(), int(PanelStatus::Phase::SignedOut));
        // A tab picked beforehand, so that a sign-in button which also switched sections would be
        // caught by the comparison below.
        f.model->setSelectedTab(AppTab::Talk);
        QVERIFY(harness.click(QStringLiteral("panelSignInButton")));
        QCOMPARE(opened, 1);
        QCOMPARE(f.model->selectedTab(), AppTab::Talk);
        QVERIFY(!shows(harness, "panelSettingsButton"));
    }

    // The panel's window goes on Escape, and as the program locks: it never
    // stays up with the lock screen under it.
    void thePanelWindowClosesOnEscapeAndOnLocking()
    {
        AppModelFixture f;
        f.signIn();
        AppModel::setShared(f.model.get());
        QmlHarness harness;
        QVERIFY2(harness.loadData("import QtQuick\nimport VadiziRO\nTrayPanelWindow {}\n"), qPrintable(harness.errors()));
        QQuickWindow *window = harness.window();
        QVERIFY(window);
        // Shows the window and waits until it is active, because the Escape key press needs a
        // focused window. It returns false on a timeout, and it is used twice since the first half
        // ends with the window hidden.
        const auto up = [&] {
            window->show();
            window->requestActivate();
            return QTest::qWaitForWindowActive(window);
        };
        QVERIFY(up());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());

        // Without showing it again, the check after locking would pass on the window Escape had
        // already hidden.
        QVERIFY(up());
        f.model->setLocked(true);
        QTRY_VERIFY(!window->isVisible());
        // Clears the shared pointer while the fixture still holds the model, so it does not
        // outlast it.
        AppModel::setShared(nullptr);
    }
};

VEZARU_TEST_GUI_MAIN(TestTrayPanel)
#include "tst_traypanel.moc"
