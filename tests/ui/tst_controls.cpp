// The shared controls offscreen: the buttons in their states, the small
// components, plain and linked text, the shadow and the announcer.
#include "Controls/AfterFirstFrame.h"
#include "Controls/Announcer.h"
#include "Controls/LinkBuilder.h"
#include "Controls/StateTexts.h"
#include "Controls/WrapRow.h"
#include "KeyboardReach.h"
#include "QmlHarness.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "Theme/SoftShadow.h"
#include "base/CalendarMonth.h"
#include "base/TextScale.h"

#include <QAccessible>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Shared by five tests. The primary and the disabled button add to the same counter, clicks, so a
// press that gets through to the disabled one shows up as a wrong number. The column is 420 wide,
// which is the width the fullWidth button must take; its long text has to wrap there.
const QByteArray buttons = R"(
    import QtQuick
    import VadiziRO
    Rectangle {
        width: 460; height: 520
        color: Calm.ground
        property int clicks: 0
        Column {
            x: 20; y: 20; width: 420; spacing: 14
            CalmButton { objectName: "primary"; kind: Buttons.Kind.Primary; text: "Approve"; onClicked: clicks++ }
            CalmButton { objectName: "secondary"; kind: Buttons.Kind.Secondary; text: "Later" }
            CalmButton { objectName: "tertiary"; kind: Buttons.Kind.Tertiary; text: "Cancel" }
            CalmButton { objectName: "quiet"; kind: Buttons.Kind.Quiet; text: "Show more" }
            CalmButton { objectName: "short"; kind: Buttons.Kind.Quiet; text: "Edit"; minHeight: 30 }
            CalmButton { objectName: "destructive"; kind: Buttons.Kind.Destructive; text: "Delete account" }
            CalmButton { objectName: "disabled"; kind: Buttons.Kind.Primary; text: "Send"; enabled: false; onClicked: clicks++ }
            CalmButton {
                objectName: "wide"; kind: Buttons.Kind.Primary; fullWidth: true; symbol: "arrow.up.forward.app"
                text: "Continue in your browser, where the service asks you to sign in once more"
            }
        }
    })";

// The months of a grid from March 2026, `offset` months on, as a screen's
// model hands them over; the days in `closed` cannot be picked.
class MonthSource : public QObject
{
    Q_OBJECT
public:
    // Fill it before the view loads: at() reads the list on each call, but nothing tells QML when
    // it changes.
    QList<QDate> closed;
    // Invokable so that a QML binding such as months.at(monthOffset) can call it; the binding runs
    // again when monthOffset changes. Offset 0 is March 2026, 1 is April, and a negative one goes
    // back.
    Q_INVOKABLE CalendarMonth at(int offset) const
    {
        CalendarMonth month = CalendarMonth::sixWeeks(QDate(2026, 3, 1).addMonths(offset), QDate(2026, 3, 10));
        // Each cell is opened or closed by its own date, not by the month shown. March 2026 starts
        // on a Sunday, so its 42 cells run from March 1 to April 11, and a closed April 2 is
        // closed in that grid as well as in April's.
        for (CalendarDay &day : month.cells)
            day.open = !closed.contains(QDate::fromString(day.day, Qt::ISODate));
        return month;
    }
};
} // namespace

// Tests that need a view load a small piece of QML into a harness of their own, change its root's
// properties or send input to its window, and read items back by objectName. The reduce motion
// setting, the link opener and the announcer outlive a single harness, so tests that touch them
// set them again at the end or compare with the value found at the start. QVERIFY and QCOMPARE
// leave the function at the first failure, so code after them is then skipped; a scope guard still
// runs.
class TestControls : public QObject
{
    Q_OBJECT

    static QQuickItem *at(QmlHarness &h, const char *name) { return h.item(QString::fromLatin1(name)); }
    // The window active and `name` reached by Tab, drawn with its ring.
    static QQuickItem *reachedByTab(QmlHarness &h, const char *name)
    {
        // The window has to be active for the item to get active focus, so that comes first. Focus
        // is then set with the Tab reason rather than by a key press, and a frame is drawn so the
        // ring can take its place. Null comes back when the window does not become active, the
        // item is missing or no frame is drawn; callers check for it.
        QQuickWindow *w = h.window();
        w->requestActivate();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        QQuickItem *item = at(h, name);
        if (!item)
            return nullptr;
        item->forceActiveFocus(Qt::TabFocusReason);
        return h.drawFrame() ? item : nullptr;
    }
    static QString accessibleName(QObject *object)
    {
        // A null object or one without an accessible interface yields an empty name, so a missing
        // item fails the caller's comparison instead of crashing.
        QAccessibleInterface *face = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
        return face ? face->text(QAccessible::Name) : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Settings can last from one run to the next, and a true value here would stop the
        // shrinking that buttonStates waits for.
        QSettings().setValue(QStringLiteral("vezaru.reduceMotion"), false);
        // A desktop that names a style of its own (before any view loads).
        qputenv("QT_QUICK_CONTROLS_STYLE", "Fusion");
    }

    // The stock controls and the tool tips Qt makes at run time keep the
    // views' style, whatever style the desktop names.
    void stockControlsKeepOneStyle()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(R"(
            import QtQuick
            import QtQuick.Templates as T
            Item {
                width: 300; height: 120
                property bool tip: false
                T.Button { text: "Send"; T.ToolTip.text: "Sends it"; T.ToolTip.visible: tip; T.ToolTip.delay: 0 }
            })"),
                 qPrintable(h.errors()));
        // Qt makes its shared tool tip only when one is first needed, and keeps it as a property
        // of the engine under this internal name. Waiting for the property makes sure the tip, and
        // with it any style it would load, is there before the checks below.
        h.root()->setProperty("tip", true);
        QTRY_VERIFY(h.engine().property("_q_QQuickToolTip").value<QObject *>());
        QCOMPARE(QQuickStyle::name(), QStringLiteral("Basic"));
        // The style's name alone would not show what was loaded along the way. On Linux this file
        // lists the libraries mapped into the process, so a Fusion plugin pulled in by the tool
        // tip would be found there even while the name still reads Basic.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray loaded = maps.readAll();
        QVERIFY(loaded.contains("libqtquickcontrols2basicstyleplugin"));
        QVERIFY2(!loaded.contains("fusionstyle"), "the desktop's style was loaded");
    }

    // Later, the views' "after this turn": asked twice before the turn, a
    // function runs once, after what was asked in between, with the last
    // argument; nothing runs for an owner gone by then, nor before the turn.
    void laterRunsEachFunctionOnceAfterTheTurn()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(R"(
            import QtQuick
            import VadiziRO
            Item {
                id: root
                property var ran: []
                function mark(what) { root.ran = root.ran.concat([what === undefined ? "none" : what]) }
                function other() { root.ran = root.ran.concat(["other"]) }
                function ask() {
                    Later.call(root, root.mark, "first")
                    Later.call(root, root.other)
                    Later.call(root, root.mark, "last")
                    Later.call(gone, gone.wave)
                    root.ran = root.ran.concat(["asked"])
                }
                function askBare() { Later.call(root, root.mark) }
                Item { id: gone; objectName: "gone"; function wave() { root.ran = root.ran.concat(["gone"]) } }
            })"),
                 qPrintable(h.errors()));
        // ask() requests mark, other, mark again and wave, and then notes asked. When it returns
        // nothing else may have run yet, since the requests wait for the event loop.
        QMetaObject::invokeMethod(h.root(), "ask");
        QCOMPARE(h.root()->property("ran").toStringList(), QStringList{QStringLiteral("asked")});
        // The owner goes after its request and before the turn, so wave must be dropped without a
        // call into a deleted object.
        delete h.find(QStringLiteral("gone"));
        QTRY_COMPARE(h.root()->property("ran").toStringList().size(), 3);
        // Another round of events gives a stray fourth call the chance to show. The second request
        // for mark moves it behind other and replaces first by last, so the list reads asked,
        // other, last.
        QCoreApplication::processEvents();
        QCOMPARE(h.root()->property("ran").toStringList(),
                 (QStringList{QStringLiteral("asked"), QStringLiteral("other"), QStringLiteral("last")}));
        // A request without an argument reaches mark as undefined, which it notes as none; last
        // from the earlier round is not used again.
        QMetaObject::invokeMethod(h.root(), "askBare");
        QTRY_COMPARE(h.root()->property("ran").toStringList().size(), 4);
        QCOMPARE(h.root()->property("ran").toStringList().last(), QStringLiteral("none"));
    }

    // The row named short is a quiet button with minHeight 30 in place of the quiet kind's 44; its
    // font stays at 15 pixels.
    void buttonKinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("minHeight");
        QTest::addColumn<int>("fontPixels");
        QTest::newRow("primary") << "primary" << 50 << 17;
        QTest::newRow("secondary") << "secondary" << 50 << 17;
        QTest::newRow("quiet") << "quiet" << 44 << 15;
        QTest::newRow("quiet with its own height") << "short" << 30 << 15;
        QTest::newRow("destructive") << "destructive" << 50 << 17;
    }
    void buttonKinds()
    {
        QFETCH(QString, name);
        QFETCH(int, minHeight);
        QFETCH(int, fontPixels);
        QmlHarness h;
        QVERIFY2(h.loadData(buttons), qPrintable(h.errors()));
        QQuickItem *button = h.item(name);
        QVERIFY(button);
        // The label's height plus 20 decides once it passes the least height. A label 20 high
        // needs 40, so a button with a least height of 50 stays at 50, while one with 30 becomes
        // 40 high. Both sides are cut to whole pixels.
        QCOMPARE(int(button->height()),
                 std::max(minHeight, int(button->property("implicitContentHeight").toReal()) + 20));
        QCOMPARE(button->property("font").value<QFont>().pixelSize(), fontPixels);
        QVERIFY(!accessibleName(button).isEmpty());
        QCOMPARE(button->opacity(), 1.0);
        h.saveScreen(QStringLiteral("buttons"));
    }

    void buttonStates()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(buttons), qPrintable(h.errors()));
        QQuickWindow *w = h.window();
        QQuickItem *primary = at(h, "primary");
        QQuickItem *disabled = at(h, "disabled");

        // Disabled: dimmed, no hover, no click.
        QCOMPARE(disabled->opacity(), 0.45);
        // The harness reports that it could not click the disabled button. The same spot is then
        // pressed with mouse events sent to the window itself, so the counter at 0 speaks for the
        // button and not for the harness.
        QVERIFY(!h.click(QStringLiteral("disabled")));
        const QPoint disabledCentre
            = disabled->mapToScene(QPointF(disabled->width() / 2, disabled->height() / 2)).toPoint();
        QTest::mouseMove(w, disabledCentre);
        QTest::mouseClick(w, Qt::LeftButton, {}, disabledCentre);
        QCOMPARE(disabled->opacity(), 0.45);
        QCOMPARE(h.root()->property("clicks").toInt(), 0);

        // Hovered, then pressed: 0.92, then 0.85 and 0.98 scale.
        const QPoint centre = primary->mapToScene(QPointF(primary->width() / 2, primary->height() / 2)).toPoint();
        // The pointer starts in the corner, off the button, so the second move enters it. Opacity
        // and scale take time to get there, hence the waiting comparisons.
        QTest::mouseMove(w, QPoint(1, 1));
        QTest::mouseMove(w, centre);
        QTRY_COMPARE(primary->property("hovered").toBool(), true);
        QTRY_COMPARE(primary->opacity(), 0.92);
        QTest::mousePress(w, Qt::LeftButton, {}, centre);
        QTRY_COMPARE(primary->opacity(), 0.85);
        QTRY_COMPARE(primary->scale(), 0.98);
        h.saveScreen(QStringLiteral("button-pressed"));
        // The release over the button completes the click, the first one counted since the
        // disabled button added none. The pointer is still over it, so only the scale is expected
        // back at 1.
        QTest::mouseRelease(w, Qt::LeftButton, {}, centre);
        QCOMPARE(h.root()->property("clicks").toInt(), 1);
        QTRY_COMPARE(primary->scale(), 1.0);
    }

    // Keyboard and screen reader reach a button as a click does: Tab shows the
    // focus ring, Return, Enter and Space press it, and so
    // does the accessible press action, which a disabled button ignores.
    void keyboardAndReaderPress()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(buttons), qPrintable(h.errors()));
        QQuickWindow *w = h.window();
        QQuickItem *primary = at(h, "primary");
        // The window's one ring, shown on no button yet.
        QQuickItem *ring = qobject_cast<QQuickItem *>(QmlHarness::findIn(w->contentItem(), QStringLiteral("focusRing")));
        QVERIFY(ring);
        QVERIFY(!ring->isVisible());
        const auto clicks = [&] { return h.root()->property("clicks").toInt(); };

        w->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(w));
        primary->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY2(ring->isVisible(), primary->hasActiveFocus() ? "focused, no ring" : "not focused");
        QTRY_COMPARE(ring->opacity(), 1.0);
        QCOMPARE(KeyboardReach::ringedItem(ring), primary);
        h.saveLightAndDark(QStringLiteral("button-focus"));
        // Three keys make three clicks, and the mouse then a fourth. All are counted by the same
        // onClicked, so the totals also show that no press counts twice.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(w, key);
        QCOMPARE(clicks(), 3);
        QVERIFY(h.click(QStringLiteral("primary")));
        QCOMPARE(clicks(), 4);

        // A reader presses through the action interface, without key or pointer. On the primary
        // button that makes the fifth click. The disabled button still offers the interface, but
        // its action leaves the count at 5.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(primary);
        QVERIFY(face && face->actionInterface());
        QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks(), 5);

        QQuickItem *disabled = at(h, "disabled");
        QAccessibleInterface *off = QAccessible::queryAccessibleInterface(disabled);
        QVERIFY(off && off->actionInterface());
        off->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks(), 5);
    }

    // The focus marks are drawn, not only set: in the window's picture a
    // button's ring and a field's edge stand out from what lies around them,
    // in light and in dark. The field's edge without the keyboard does not:
    // the check tells a mark from none.
    void focusMarksAreDrawn()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                width: 440; height: 200
                color: Calm.ground
                Column {
                    x: 20; y: 20; width: 400; spacing: 20
                    CalmButton { objectName: "button"; kind: Buttons.Kind.Secondary; text: "Later" }
                    SignInField { objectName: "field"; width: 400; label: "Email" }
                }
            })"),
                 qPrintable(h.errors()));
        auto *theme = h.engine().singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm"));
        QVERIFY(theme);
        // Runs on every way out, a failed check included. The harness was made earlier and so is
        // destroyed later, which means the theme is still there when the guard uses it.
        const auto restore = qScopeGuard([theme] {
            theme->forceDark(false);
            theme->setTextScale(1.0);
        });
        QQuickWindow *w = h.window();
        w->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QQuickItem *button = at(h, "button");
        QQuickItem *field = at(h, "field");
        auto *edge = field->property("background").value<QQuickItem *>();
        QVERIFY(edge);
        // At the normal text size and the largest, where the button grows under its ring.
        for (const double scale : {TextScale::steps.front(), TextScale::steps.back()}) {
            // Two text sizes times light and dark make four rounds. The KeyboardReach checks
            // answer with an empty text when the mark is as it should be and with the reason when
            // it is not.
            theme->setTextScale(scale);
            for (const bool dark : {false, true}) {
                theme->forceDark(dark);
                button->forceActiveFocus(Qt::TabFocusReason);
                QVERIFY(h.drawFrame());
                // The button has the keyboard now, so the field's edge must be reported as not
                // drawn. A check that accepted anything would fail here.
                QVERIFY(!KeyboardReach::outlineNotDrawn(edge, 1).isEmpty());
                QString why = KeyboardReach::ringOnlyOn(button);
                QVERIFY2(why.isEmpty(), qPrintable(why));
                QVERIFY(h.saveScreen(QStringLiteral("focus-marks-%1-%2")
                                          .arg(scale == 1.0 ? QStringLiteral("text1") : QStringLiteral("largest"),
                                               dark ? QStringLiteral("dark") : QStringLiteral("light"))));
                field->forceActiveFocus(Qt::TabFocusReason);
                QVERIFY(h.drawFrame());
                why = KeyboardReach::outlineNotDrawn(edge, 1);
                QVERIFY2(why.isEmpty(), qPrintable(why));
            }
        }
    }

    // The window's one ring stays on its button when the button moves under
    // it (its view scrolls), and goes to the next button Tab reaches.
    void theRingFollowsItsButton()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                width: 440; height: 300
                color: Calm.ground
                Flickable {
                    objectName: "view"
                    x: 20; y: 20; width: 400; height: 260
                    contentHeight: 600
                    Column {
                        y: 120; x: 10; spacing: 20
                        CalmButton { objectName: "first"; kind: Buttons.Kind.Secondary; text: "Later" }
                        CalmButton { objectName: "second"; text: "Approve" }
                    }
                }
            })"),
                 qPrintable(h.errors()));
        QQuickWindow *w = h.window();
        // The first button stands at 120 in the content, 140 from the window's top. With contentY
        // at 90 it moves up to 20 + 120 - 90 = 50, and the ring has to be there as well after the
        // next frame, though the focus did not change.
        QQuickItem *first = reachedByTab(h, "first");
        QVERIFY(first);
        QString why = KeyboardReach::ringOnlyOn(first);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        h.item(QStringLiteral("view"))->setProperty("contentY", 90);
        QVERIFY(h.drawFrame());
        why = KeyboardReach::ringOnlyOn(first);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // Here a real Tab key moves the focus, so the order of the buttons is tested too, and
        // ringOnlyOn fails if the ring stays behind on the first.
        QTest::keyClick(w, Qt::Key_Tab);
        QQuickItem *second = at(h, "second");
        QVERIFY(second->hasActiveFocus());
        QVERIFY(h.drawFrame());
        why = KeyboardReach::ringOnlyOn(second);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // The ring is cut where its button is: scrolled under the edge of a view
    // that clips, the button takes its ring out of sight with it.
    void theRingStaysInsideTheViewOfItsButton()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                objectName: "ground"
                width: 440; height: 300
                color: Calm.ground
                Flickable {
                    objectName: "view"
                    x: 20; y: 80; width: 400; height: 200
                    clip: true
                    contentHeight: 600
                    CalmButton { objectName: "first"; x: 10; y: 10; kind: Buttons.Kind.Secondary; text: "Later" }
                }
            })"),
                 qPrintable(h.errors()));
        QQuickWindow *w = h.window();
        QQuickItem *first = reachedByTab(h, "first");
        QVERIFY(first);
        const QString why = KeyboardReach::ringOnlyOn(first);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const QColor ground = h.item(QStringLiteral("ground"))->property("color").value<QColor>();
        // Rows of the window above the view: only the ground may show there.
        const auto drawnAboveTheView = [&] {
            // Counts the pixels above the view that are not the ground's colour. The view starts
            // 80 logical pixels down, and the grabbed picture is in device pixels: at a ratio of 2
            // the rows 0 to 159 are searched. The width stops at the 440 of the ground or at the
            // picture's edge, whichever comes first.
            const QImage picture = w->grabWindow().convertToFormat(QImage::Format_RGB32);
            const int top = int(80 * picture.devicePixelRatio());
            const int right = std::min(picture.width(), int(440 * picture.devicePixelRatio()));
            int drawn = 0;
            for (int y = 0; y < top; ++y)
                for (int x = 0; x < right; ++x)
                    drawn += picture.pixelColor(x, y) != ground;
            return drawn;
        };
        // Zero before any scrolling shows that the strip is plain ground to begin with.
        QCOMPARE(drawnAboveTheView(), 0);
        // Half under the view's top edge, then wholly.
        for (const int contentY : {35, 200}) {
            // The button starts at 10 in the content. A contentY of 35 puts its top at 80 + 10 -
            // 35 = 55 in the window, inside the searched strip, while its lower part is still in
            // the view; 200 takes it out of the view altogether.
            h.item(QStringLiteral("view"))->setProperty("contentY", contentY);
            QVERIFY(h.drawFrame());
            QVERIFY(h.drawFrame());
            // The button keeps the keyboard while out of sight, so the empty strip is due to the
            // cut and not to a ring gone with the focus.
            QVERIFY(first->hasActiveFocus());
            QCOMPARE(drawnAboveTheView(), 0);
        }
    }

    void reducedMotionButtonDoesNotShrink()
    {
        // Set before the view loads and back to false at the end, for the tests that wait for the
        // shrinking.
        QSettings().setValue(QStringLiteral("vezaru.reduceMotion"), true);
        QmlHarness h;
        QVERIFY2(h.loadData(buttons), qPrintable(h.errors()));
        QQuickItem *primary = at(h, "primary");
        const QPoint centre = primary->mapToScene(QPointF(primary->width() / 2, primary->height() / 2)).toPoint();
        QTest::mousePress(h.window(), Qt::LeftButton, {}, centre);
        // At once, without an animation.
        QCOMPARE(primary->opacity(), 0.85);
        // Only the movement is left out: the press still shows through the opacity.
        QCOMPARE(primary->scale(), 1.0);
        QTest::mouseRelease(h.window(), Qt::LeftButton, {}, centre);
        QSettings().setValue(QStringLiteral("vezaru.reduceMotion"), false);
    }

    void fullWidthWrapsAndCentres()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(buttons), qPrintable(h.errors()));
        QQuickItem *wide = at(h, "wide");
        QCOMPARE(wide->width(), 420.0);
        QQuickItem *label = at(h, "wideLabel");
        QVERIFY(label);
        // One line of text leaves the button at its least height of 50, so anything above that
        // means the label has wrapped.
        QVERIFY(wide->height() > 50);
    }

    // The switch never flips itself: it tells the wanted value and follows
    // what the caller's model keeps. With a label, the switch sits at the
    // trailing edge; both forms carry their name.
    void switchTellsAndFollows_data()
    {
        // In the disabled row the model would take the value, so a switch that stays off there is
        // owed to enabled alone.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keep"); // whether the model takes the wanted value
        QTest::addColumn<bool>("disabled");
        QTest::newRow("labelled, taken") << "labelled" << true << false;
        QTest::newRow("bare, taken") << "bare" << true << false;
        QTest::newRow("labelled, refused") << "labelled" << false << false;
        QTest::newRow("disabled") << "bare" << true << true;
    }
    // Both switches show the root's on and only report a wish through flipped. The handler notes
    // the wish in told and sets on if keep allows it, so what was asked and what was kept can be
    // checked apart.
    void switchTellsAndFollows()
    {
        QFETCH(QString, name);
        QFETCH(bool, keep);
        QFETCH(bool, disabled);
        QSettings().setValue(QStringLiteral("vezaru.reduceMotion"), true);
        QmlHarness h;
        const QByteArray qml = R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                width: 360; height: 140; color: Calm.ground
                property bool on: false
                property bool keep: true
                property bool off: false
                property var told: []
                Column {
                    x: 20; y: 20; width: 320; spacing: 16
                    CalmSwitch {
                        objectName: "labelled"; width: parent.width; text: "Add a helper"
                        checked: on; enabled: !off
                        onFlipped: wanted => { told = told.concat([wanted]); if (keep) on = wanted }
                    }
                    CalmSwitch {
                        objectName: "bare"; Accessible.name: "Due date"
                        checked: on; enabled: !off
                        onFlipped: wanted => { told = told.concat([wanted]); if (keep) on = wanted }
                    }
                }
            })";
        QVERIFY2(h.loadData(qml), qPrintable(h.errors()));
        h.root()->setProperty("keep", keep);
        h.root()->setProperty("off", disabled);
        QQuickItem *control = h.item(name);
        QCOMPARE(accessibleName(control),
                 name == QLatin1String("labelled") ? QStringLiteral("Add a helper") : QStringLiteral("Due date"));
        if (name == QLatin1String("labelled")) {
            // The labelled switch fills the column's 320. Its track is 40 wide, so the track's
            // left edge must be at 280.
            QCOMPARE(control->width(), 320.0);
            // The track ends at the trailing edge.
            QVERIFY(control->property("indicator").value<QQuickItem *>()->x() + 40 == 320.0);
        }

        // Assistive technology hears a switch that can be on, not a button.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::CheckBox);
        QVERIFY(face->state().checkable);
        QVERIFY(!face->state().checked);

        const QPoint centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2)).toPoint();
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, centre);
        // The accessible state follows the model too: after a refused click the switch still reads
        // as off.
        QCOMPARE(bool(face->state().checked), !disabled && keep);
        const QVariantList told = h.root()->property("told").toList();
        if (disabled) {
            QVERIFY(told.isEmpty());
            QVERIFY(!control->property("checked").toBool());
        } else {
            // Told exactly once, and with the wanted value even when the model refuses; checked
            // and the knob then stay off.
            QCOMPARE(told, QVariantList{true});
            QCOMPARE(control->property("checked").toBool(), keep);
            // Reduce motion: the knob is at once where it belongs.
            QCOMPARE(control->property("position").toReal(), keep ? 1.0 : 0.0);
        }
        h.saveScreen(QStringLiteral("switch-") + QString::fromLatin1(QTest::currentDataTag()).replace(", ", "-"));
        QSettings().setValue(QStringLiteral("vezaru.reduceMotion"), false);
    }

    // An empty initial falls back to O. The count is shown only above zero, so both 0 and -2 hide
    // it.
    void smallComponents_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("countShown");
        QTest::newRow("empty initial, no count") << ""
                                                 << "O" << 0 << false;
        QTest::newRow("letter, count") << "M"
                                       << "M" << 3 << true;
        QTest::newRow("markup shown as written, negative count") << "<b>"
                                                                 << "<b>" << -2 << false;
    }
    void smallComponents()
    {
        QFETCH(QString, initial);
        QFETCH(QString, shown);
        QFETCH(int, count);
        QFETCH(bool, countShown);
        QmlHarness h;
        const QByteArray qml = R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                width: 360; height: 200; color: Calm.ground
                property string who
                property int howMany
                Column {
                    x: 20; y: 20; spacing: 16
                    Wordmark {}
                    Row { spacing: 16; Avatar { initial: who } OrbMark { size: 40 } OrbMark { size: 0 } }
                    SectionLabel { text: "Waiting for you"; count: howMany }
                }
            })";
        QVERIFY2(h.loadData(qml), qPrintable(h.errors()));
        // The view loads with who empty and howMany 0. The values come in afterwards, so the
        // letter and the count must follow a change.
        h.root()->setProperty("who", initial);
        h.root()->setProperty("howMany", count);
        QCOMPARE(h.property(QStringLiteral("avatarLetter"), "text").toString(), shown);
        QCOMPARE(h.property(QStringLiteral("avatarLetter"), "textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(h.property(QStringLiteral("sectionLabelCount"), "visible").toBool(), countShown);
        QCOMPARE(accessibleName(h.find(QStringLiteral("wordmark"))), QStringLiteral("Vezaru"));
        // Only the part of the row's name before the comma goes into the file name, with spaces
        // turned to dashes.
        h.saveScreen(QStringLiteral("small-components-")
                     + QString::fromLatin1(QTest::currentDataTag()).section(',', 0, 0).replace(' ', '-'));
    }

    // At every text size, up to the largest, the wordmark and the avatar grow
    // only to their caps (extra-extra-extra-large and extra-extra-large), the
    // letter stays inside its 40-point disc and both keep their names.
    void largestTextSizes_data()
    {
        // The wordmark starts at 16 pixels and the avatar's letter at 15. 16 x 1.3 = 20.8 gives 21
        // and 16 x 1.5 = 24 is its cap; at 1.75 it would be 28 but stays 24. 15 x 1.3 = 19.5 gives
        // 20, the avatar's cap, which also holds at 1.5 and 1.75.
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("wordmarkPixels");
        QTest::addColumn<int>("avatarPixels");
        QTest::newRow("standard") << 1.0 << 16 << 15;
        QTest::newRow("extra-extra-large") << 1.3 << 21 << 20;
        QTest::newRow("extra-extra-extra-large") << 1.5 << 24 << 20;
        QTest::newRow("largest") << 1.75 << 24 << 20;
    }
    void largestTextSizes()
    {
        QFETCH(double, scale);
        QFETCH(int, wordmarkPixels);
        QFETCH(int, avatarPixels);
        QmlHarness h;
        const QByteArray qml = R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                width: 240; height: 120; color: Calm.ground
                property QtObject calm: Calm
                property bool built: false
                Loader {
                    x: 20; y: 20
                    active: parent.built
                    sourceComponent: Column {
                        spacing: 16
                        Wordmark {}
                        Avatar { initial: "W" }
                    }
                }
            })";
        QVERIFY2(h.loadData(qml), qPrintable(h.errors()));
        auto *calm = qobject_cast<Calm *>(h.root()->property("calm").value<QObject *>());
        QVERIFY(calm);
        // The scale found here is put back at the end. The Loader is still inactive, so Wordmark
        // and Avatar are first built with the new scale already set.
        const double before = calm->textScale();
        calm->setTextScale(scale);
        // Screens are built anew at a new text size, as the window does.
        h.root()->setProperty("built", true);
        QTRY_VERIFY(at(h, "avatar"));
        QCOMPARE(h.property(QStringLiteral("wordmarkText"), "font").value<QFont>().pixelSize(), wordmarkPixels);
        QCOMPARE(h.property(QStringLiteral("avatarLetter"), "font").value<QFont>().pixelSize(), avatarPixels);
        QQuickItem *letter = at(h, "avatarLetter");
        QQuickItem *avatar = at(h, "avatar");
        // The disc does not grow with the text, so without a cap on its size the letter could
        // outgrow the 40 it has in both directions.
        QCOMPARE(avatar->width(), 40.0);
        QVERIFY(letter->implicitWidth() <= avatar->width() && letter->implicitHeight() <= avatar->height());
        QQuickItem *mark = at(h, "wordmark");
        QVERIFY(at(h, "wordmarkText")->height() <= mark->height());
        QCOMPARE(accessibleName(mark), QStringLiteral("Vezaru"));
        QCOMPARE(accessibleName(avatar), QStringLiteral("W"));
        h.saveScreen(QStringLiteral("small-components-text-") + QString::number(scale));
        calm->setTextScale(before);
    }

    // The window's notification carries each announcement. Screen readers
    // present a notification as it comes into view, not when its name
    // changes: every announcement shows it anew, already named with the text,
    // the same text coming twice too, and with nothing else to read.
    void notificationCarriesEachAnnouncement()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(QByteArrayLiteral(R"(
            import QtQuick
            import VadiziRO
            Item { width: 40; height: 40; AnnouncementRegion {} })")),
                 qPrintable(h.errors()));
        QObject *region = h.find(QStringLiteral("announcementRegion"));
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(region);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Notification);

        // What a reader is told of the region: each time it comes into view
        // (the toolkit's "shown" event), its name then.
        auto *item = qobject_cast<QQuickItem *>(region);
        QVERIFY(item && item->isVisible());
        QStringList shownWith;
        // visibleChanged fires when the region hides and again when it shows. Only the second is
        // noted, with the name it has at that moment, so a region shown before it was named would
        // leave the old text in the list.
        const QMetaObject::Connection watch = connect(item, &QQuickItem::visibleChanged, this, [&] {
            if (item->isVisible())
                shownWith.append(accessibleName(item));
        });
        // The handler holds references to locals of this function. The guard was made after them
        // and so disconnects it before they go, even after a failed check.
        const auto unwatch = qScopeGuard([&] { disconnect(watch); });
        // ignoreMessage must stand before the call it covers, and the test fails if the message
        // does not come, so the log line is checked as well.
        QTest::ignoreMessage(QtInfoMsg, "announced: Approved.");
        Announcer::instance()->announce(QStringLiteral("Approved."));
        QCOMPARE(accessibleName(region), QStringLiteral("Approved."));
        QTest::ignoreMessage(QtInfoMsg, "announced: One moment");
        Announcer::instance()->announce(QStringLiteral("One moment"));
        QTest::ignoreMessage(QtInfoMsg, "announced: One moment");
        Announcer::instance()->announce(QStringLiteral("One moment"));
        // Three announcements make three entries. The second One moment changes no name, so a
        // region that reacted only to a new text would give two.
        QCOMPARE(shownWith, (QStringList{QStringLiteral("Approved."), QStringLiteral("One moment"),
                                         QStringLiteral("One moment")}));
        QCOMPARE(accessibleName(region), QStringLiteral("One moment"));
        QVERIFY(item->isVisible());
        // Nothing is read after the text (a reader speaks a description too).
        QCOMPARE(face->text(QAccessible::Description), QString());
    }

    // The last row starts with a character outside the 16-bit range, which a QString holds as two
    // units. Taking just one of them would give half a character, so both must come back. An empty
    // name gives an empty letter here; the avatar shows its O for that.
    void initialLetter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("lower case") << "maren"
                                    << "M";
        QTest::newRow("outside the basic plane")
            << QString::fromUtf8("\U0001D4D0bc") << QString::fromUtf8("\U0001D4D0");
    }
    void initialLetter()
    {
        QFETCH(QString, name);
        QFETCH(QString, letter);
        QCOMPARE(StateTexts::initialLetter(name), letter);
    }

    // Input is plain text and output is styled markup. In these rows http, https and mailto
    // addresses become links, while javascript and file stay text. An ampersand in an address is
    // escaped both in the target and in the visible text, and the full stop at the end of a
    // sentence stays outside the link. A quotation mark ends the address, so it cannot close the
    // attribute early.
    void linksOnlyForSafeSchemes_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("styled");
        QTest::newRow("markup is escaped") << "<b>hi</b> & bye"
                                           << "&lt;b&gt;hi&lt;/b&gt; &amp; bye";
        QTest::newRow("https with trailing dot")
            << "See https://example.org/a?b=1&c=2."
            << "See <a href=\"https://example.org/a?b=1&amp;c=2\">https://example.org/a?b=1&amp;c=2</a>.";
        QTest::newRow("mailto") << "mailto:ana@example.org"
                                << "<a href=\"mailto:ana@example.org\">mailto:ana@example.org</a>";
        QTest::newRow("javascript stays text") << "javascript:alert(1)"
                                               << "javascript:alert(1)";
        QTest::newRow("file stays text") << "file:///etc/passwd"
                                         << "file:///etc/passwd";
        QTest::newRow("quote cannot break out")
            << "http://x.org/\"onmouseover=\"x"
            << "<a href=\"http://x.org/\">http://x.org/</a>&quot;onmouseover=&quot;x";
        QTest::newRow("line breaks kept") << "one\ntwo"
                                          << "one<br>two";
    }
    void linksOnlyForSafeSchemes()
    {
        QFETCH(QString, plain);
        QFETCH(QString, styled);
        QCOMPARE(LinkBuilder::styled(plain), styled);
    }

    // The scheme is matched whatever its case, so HTTP passes. An address also needs something to
    // go to: http without a host and mailto without a recipient are refused, as are the other
    // schemes listed.
    void openOnlySafeLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.org" << true;
        QTest::newRow("http upper case") << "HTTP://example.org/x" << true;
        QTest::newRow("mailto") << "mailto:ana@example.org" << true;
        QTest::newRow("mailto without address") << "mailto:" << false;
        QTest::newRow("http without host") << "http:///x" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom scheme") << "vezaru://signin?code=1" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
    }
    void openOnlySafeLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        QList<QUrl> seen;
        // The opener is replaced by one that records, so no browser starts. It returns true, which
        // makes open() report the link as opened; for a refused link it must not be called at all.
        LinkBuilder::setOpener([&seen](const QUrl &url) {
            seen.append(url);
            return true;
        });
        LinkBuilder builder;
        QCOMPARE(builder.open(link), opened);
        QCOMPARE(seen.size(), opened ? 1 : 0);
        // The recorder refers to seen, which ends with this function, so an opener that opens
        // nothing takes its place.
        LinkBuilder::setOpener([](const QUrl &) { return false; });
    }

    // A status line in each kind: what a reader hears, its colour, its mark
    // (level with the first line when the sentence wraps) and that it hides
    // without a sentence. The sentence is plain text and not heard twice.
    void statusLineKinds_data()
    {
        // kind goes in as a number: 0 note, 1 busy, 2 problem, 3 done. heard differs from the text
        // only for a problem, where the prefix comes first. mark is the objectName of the item in
        // front, empty for kinds that have none, and colour names a property of Calm.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("mark");
        const QString sentence = QStringLiteral("Signing out of every device you used, one by one");
        QTest::newRow("note") << 0 << sentence << sentence << "ink" << "";
        QTest::newRow("busy") << 1 << sentence << sentence << "ink" << "spinnerRing";
        QTest::newRow("problem") << 2 << sentence << "Problem: " + sentence << "alert" << "";
        QTest::newRow("done") << 3 << sentence << sentence << "jadeText" << "calmIcon";
        QTest::newRow("markup, done") << 3 << "<b>Sent</b>" << "<b>Sent</b>" << "jadeText" << "calmIcon";
        QTest::newRow("no sentence, busy") << 1 << "" << "" << "ink" << "spinnerRing";
    }
    void statusLineKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, heard);
        QFETCH(QString, colour);
        QFETCH(QString, mark);
        QmlHarness h;
        QVERIFY2(h.loadData(QByteArrayLiteral(R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                width: 260; height: 120; color: Calm.ground
                property QtObject calm: Calm
                property int kind
                property string sentence
                StatusLine {
                    objectName: "status"
                    x: 20; y: 20; width: 200
                    kind: parent.kind
                    text: parent.sentence
                    problemPrefix: "Problem: "
                }
            })")),
                 qPrintable(h.errors()));
        h.root()->setProperty("kind", kind);
        h.root()->setProperty("sentence", text);
        // Positions and line counts are read below, so the new sentence has to be laid out first.
        QVERIFY(h.drawFrame());
        QQuickItem *status = at(h, "status");
        QQuickItem *line = at(h, "statusText");
        QVERIFY(status && line);
        // Without a sentence the whole line hides, the busy one with its spinner too, and there is
        // nothing more to check.
        QCOMPARE(status->isVisible(), !text.isEmpty());
        if (text.isEmpty())
            return;
        QCOMPARE(accessibleName(status), heard);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(status);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::StaticText);
        // The name sits on the status line itself. A child in the accessible tree could make a
        // reader speak the sentence a second time.
        QCOMPARE(face->childCount(), 0);
        QCOMPARE(line->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(line->property("text").toString(), text);
        QObject *calm = h.root()->property("calm").value<QObject *>();
        QCOMPARE(line->property("color").value<QColor>(), calm->property(colour.toLatin1().constData()).value<QColor>());

        auto *shown = status->property("mark").value<QQuickItem *>();
        QCOMPARE(shown ? shown->objectName() : QString(), mark);
        int marks = 0;
        // Counts the visible children apart from the sentence, so a mark of another kind left
        // showing is caught even when the right one is there.
        for (QQuickItem *child : status->childItems()) {
            if (child != line && child->isVisible())
                ++marks;
        }
        QCOMPARE(marks, shown ? 1 : 0);
        if (!shown) {
            QCOMPARE(line->x(), 0.0);
        } else {
            QVERIFY(shown->x() + shown->width() < line->x());
            QCOMPARE(line->x() + line->width(), status->width());
            // The lines are taken as equally high: three lines with 60 of content give 20 each, so
            // the mark's middle belongs at 10, give or take half a pixel. A mark centred on the
            // whole text, at 30, would fail.
            const int lines = line->property("lineCount").toInt();
            const qreal firstLine = line->property("contentHeight").toReal() / lines;
            // The row that starts with an angle bracket is short and may fit one line. The others
            // must wrap, or the check against the first line would prove nothing.
            if (!text.startsWith(u'<'))
                QVERIFY2(lines > 1, "the sentence should wrap");
            QVERIFY(qAbs(shown->y() + shown->height() / 2 - firstLine / 2) <= 0.5);
        }
        h.saveScreen(QStringLiteral("status-line-") + QString::fromLatin1(QTest::currentDataTag()).replace(", ", "-"));
    }

    // Outside text never renders as markup; a link click goes through C++.
    void plainAndLinkedText()
    {
        QList<QUrl> seen;
        LinkBuilder::setOpener([&seen](const QUrl &url) {
            seen.append(url);
            return true;
        });
        QmlHarness h;
        const QByteArray qml = R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                width: 420; height: 160; color: Calm.ground
                Column {
                    x: 10; y: 10; width: 400; spacing: 10
                    CalmText { objectName: "plain"; width: parent.width; text: "<img src=x> <b>Maren</b>" }
                    LinkText { objectName: "linked"; width: parent.width; plainText: "https:\/\/example.org then <i>x</i>" }
                }
            })";
        QVERIFY2(h.loadData(qml), qPrintable(h.errors()));
        QCOMPARE(h.property(QStringLiteral("plain"), "textFormat").toInt(), int(Qt::PlainText));
        QQuickItem *linked = h.item(QStringLiteral("linked"));
        const QString safe = QStringLiteral("https://example.org");
        const QString unsafe = QStringLiteral("javascript:x");
        // The signal is raised by hand, so no position inside the text has to be hit. Both links
        // take the same path, and only the https one may reach the opener.
        QMetaObject::invokeMethod(linked, "linkActivated", Q_ARG(QString, safe));
        QMetaObject::invokeMethod(linked, "linkActivated", Q_ARG(QString, unsafe));
        QCOMPARE(seen, QList<QUrl>{QUrl(QStringLiteral("https://example.org"))});
        h.saveScreen(QStringLiteral("text"));
        LinkBuilder::setOpener([](const QUrl &) { return false; });
    }

    // The shadow draws with the software scene graph: below a card there is shade.
    // Lines break when the next child with its spacing would pass the width;
    // trailing children end flush right; each child is centred in its line.
    void wrapRowPlaces_data()
    {
        using Sizes = QList<QSizeF>;
        using Flags = QList<bool>;
        using Points = QList<QPointF>;
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<Flags>("trailing");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<Points>("origins");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("none") << Sizes{} << Flags{} << 100.0 << Points{} << QSizeF(0, 0);
        // The second child starts at 30 + 8 = 38. The line is 20 high, so the child of height 10
        // moves down by (20 - 10) / 2 = 5.
        QTest::newRow("one line, centred") << Sizes{{30, 20}, {40, 10}} << Flags{false, false} << 100.0
                                           << Points{{0, 0}, {38, 5}} << QSizeF(78, 20);
        // 46 + 8 + 46 = 100 is not past the width, so the line does not break.
        QTest::newRow("exactly fits") << Sizes{{46, 10}, {46, 10}} << Flags{false, false} << 100.0
                                      << Points{{0, 0}, {54, 0}} << QSizeF(100, 10);
        // 60 + 8 + 60 = 128 breaks the line, and the next starts at 10 + 6 = 16. There 60 + 8 + 20
        // = 88 fits. That line is 12 high, so the last child, 10 high, sits at 16 + 1 = 17; the
        // whole ends at 16 + 12 = 28.
        QTest::newRow("wraps") << Sizes{{60, 10}, {60, 12}, {20, 10}} << Flags{false, false, false} << 100.0
                               << Points{{0, 0}, {0, 16}, {68, 17}} << QSizeF(88, 28);
        // The child of 150 gets a line to itself and is not shrunk: the size reports 150, more
        // than the 100 given. Three lines make 3 x 10 + 2 x 6 = 42.
        QTest::newRow("wider than the row sits alone")
            << Sizes{{10, 10}, {150, 10}, {10, 10}} << Flags{false, false, false} << 100.0
            << Points{{0, 0}, {0, 16}, {0, 32}} << QSizeF(150, 42);
        // Placed from the right edge: 100 - 10 = 90 for the last, 90 - 8 - 20 = 62 for the one
        // before it. The size is still the natural width, 30 + 8 + 20 + 8 + 10 = 76.
        QTest::newRow("trailing flush right in order")
            << Sizes{{30, 10}, {20, 10}, {10, 10}} << Flags{false, true, true} << 100.0
            << Points{{0, 0}, {62, 0}, {90, 0}} << QSizeF(76, 10);
        // 80 + 8 + 20 = 108 passes the width, so the trailing pair moves to a second line and is
        // flush right there. The width is that of the wider line, 80 against 38.
        QTest::newRow("trailing on a line of their own")
            << Sizes{{80, 10}, {20, 10}, {10, 10}} << Flags{false, true, true} << 100.0
            << Points{{0, 0}, {62, 16}, {90, 16}} << QSizeF(80, 26);
    }
    void wrapRowPlaces()
    {
        QFETCH(QList<QSizeF>, sizes);
        QFETCH(QList<bool>, trailing);
        QFETCH(qreal, width);
        QFETCH(QList<QPointF>, origins);
        QFETCH(QSizeF, size);
        const WrapRow::Placement placement = WrapRow::place(sizes, trailing, width, 8, 6);
        QCOMPARE(placement.origins, origins);
        QCOMPARE(placement.size, size);
    }

    // In a window: hidden children take no room and the row's height follows its width.
    void wrapRowFollowsItsChildren()
    {
        QmlHarness h;
        QVERIFY2(h.loadData("import QtQuick\nimport VadiziRO\nItem { width: 300; height: 200\n"
                            "  WrapRow { objectName: \"row\"; width: 100; height: implicitHeight; spacing: 8; lineSpacing: 6\n"
                            "    Rectangle { objectName: \"a\"; implicitWidth: 60; implicitHeight: 10 }\n"
                            "    Rectangle { objectName: \"b\"; implicitWidth: 60; implicitHeight: 10 }\n"
                            "    Rectangle { objectName: \"c\"; implicitWidth: 20; implicitHeight: 10; WrapRow.trailing: true } } }"),
                 qPrintable(h.errors()));
        QQuickItem *row = h.item(QStringLiteral("row"));
        QVERIFY(row);
        // a and b do not fit in 100 together (60 + 8 + 60), so there are two lines: 10 + 6 + 10 =
        // 26. c shares the second and, being trailing, starts at 100 - 20 = 80.
        QTRY_COMPARE(row->height(), 26.0);
        QCOMPARE(h.item(QStringLiteral("c"))->position(), QPointF(80, 16));
        // Without b, a and c need 60 + 8 + 20 = 88 and fit on one line, so c moves up to y 0 and
        // the height falls to 10.
        h.item(QStringLiteral("b"))->setVisible(false);
        QTRY_COMPARE(row->height(), 10.0);
        QCOMPARE(h.item(QStringLiteral("c"))->position(), QPointF(80, 0));
        // At a width of 60 the 88 no longer fit and c wraps again. Only the width is set; the
        // height comes through its binding to implicitHeight.
        row->setWidth(60);
        QTRY_COMPARE(row->height(), 26.0);
    }

    void afterFirstFrameRows_data()
    {
        // The room divided by the row height, rounded up, plus one, since a scrolled list can cut
        // a row at the top as well: 900 / 81 = 11.1 gives 12 + 1 = 13, 810 / 81 = 10 gives 11, and
        // 40 / 81 gives 1 + 1 = 2. With no room or no row height the largest int stands for no
        // limit.
        QTest::addColumn<qreal>("room");
        QTest::addColumn<qreal>("rowHeight");
        QTest::addColumn<int>("rows");
        QTest::newRow("rows cut at both edges") << 900.0 << 81.0 << 13;
        QTest::newRow("rows that fit exactly, one more cut") << 810.0 << 81.0 << 11;
        QTest::newRow("a room lower than a row") << 40.0 << 81.0 << 2;
        QTest::newRow("no room known") << 0.0 << 81.0 << std::numeric_limits<int>::max();
        QTest::newRow("no row height yet") << 900.0 << 0.0 << std::numeric_limits<int>::max();
    }
    void afterFirstFrameRows()
    {
        QFETCH(qreal, room);
        QFETCH(qreal, rowHeight);
        QFETCH(int, rows);
        QCOMPARE(AfterFirstFrame::rowsIn(room, rowHeight), rows);
    }

    // The rows fill the window until it has drawn a frame; then they stay,
    // whatever the window does.
    void afterFirstFramePassesWithTheFirstFrame()
    {
        QmlHarness h;
        QVERIFY2(h.loadData("import QtQuick\nimport VadiziRO\nItem { id: root; width: 300; height: 200\n"
                            "  AfterFirstFrame { objectName: \"later\"; item: root; rowHeight: 50 } }"),
                 qPrintable(h.errors()));
        auto *later = qobject_cast<AfterFirstFrame *>(h.find(QStringLiteral("later")));
        QVERIFY(later);
        QTRY_VERIFY(later->passed());
        // The window's height counts here. In a window 200 high, rows of 50 give 4 + 1 = 5.
        const qreal room = h.window()->height();
        QVERIFY(room > 0);
        QCOMPARE(later->firstRows(), AfterFirstFrame::rowsIn(room, 50));
        QSignalSpy rows(later, &AfterFirstFrame::firstRowsChanged);
        // Before the first frame a window three times as high and rows a fifth as high would each
        // raise the count. Now neither may, and no change signal may be sent either.
        h.window()->resize(300, int(room) * 3);
        later->setRowHeight(10);
        QVERIFY(h.drawFrame());
        QCOMPARE(rows.count(), 0);
        QCOMPARE(later->firstRows(), AfterFirstFrame::rowsIn(room, 50));
    }

    // Before its first frame the rows follow the window's height, grown or
    // shrunk (a window manager may make it as tall as the screen then); with
    // no window, or one of no height yet, the screen's height stands in.
    void afterFirstFrameRowsFollowTheWindowUntilItDraws()
    {
        // The window is never shown and no events are run here, so no frame comes and each change
        // of height has to show in firstRows at once.
        QQuickWindow window;
        QQuickItem item;
        AfterFirstFrame later;
        later.setRowHeight(50);
        later.setItem(&item);
        const qreal screen = QGuiApplication::primaryScreen()->size().height();
        QCOMPARE(later.firstRows(), AfterFirstFrame::rowsIn(screen, 50));
        window.resize(300, 0);
        item.setParentItem(window.contentItem());
        QCOMPARE(later.firstRows(), AfterFirstFrame::rowsIn(window.screen()->size().height(), 50));
        // 120 / 50 = 2.4 rounds up to 3, and one more makes 4 rows. The same height has to give
        // the same count again below, after the window has been twice as high as the screen.
        window.resize(300, 120);
        QCOMPARE(later.firstRows(), AfterFirstFrame::rowsIn(120, 50));
        window.resize(300, int(screen) * 2);
        QCOMPARE(later.firstRows(), AfterFirstFrame::rowsIn(screen * 2, 50));
        window.resize(300, 120);
        QCOMPARE(later.firstRows(), AfterFirstFrame::rowsIn(120, 50));
    }

    // Given its repeater, the first frame gets the rows that reach from where
    // the list stands to the window's bottom, whatever their height; the rest
    // come after it.
    void afterFirstFrameFillsFromWhereTheListStands_data()
    {
        // In a window 600 high: from the top, 15 rows of 40 reach 600; from 450 it takes 4, as
        // three end at 570; rows of 130 take 5. Below the window one row is still made, and 30
        // rows of 12 end at 360, so all are. The late row starts at 100 and needs 13, as twelve
        // end at 580.
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<bool>("late");
        QTest::newRow("at the top") << 0 << 40 << false;
        QTest::newRow("low in the window") << 450 << 40 << false;
        QTest::newRow("rows taller than their least") << 0 << 130 << false;
        QTest::newRow("below the window") << 700 << 40 << false;
        QTest::newRow("fewer rows than room") << 0 << 12 << false;
        QTest::newRow("rows set as the view completes") << 100 << 40 << true;
    }
    void afterFirstFrameFillsFromWhereTheListStands()
    {
        QFETCH(int, top);
        QFETCH(int, rowHeight);
        QFETCH(bool, late);
        const int count = 30;
        QmlHarness h;
        // %1 is the height above the list, %2 the true height of a row, %3 the number of rows and
        // %4 whether they arrive only when the view completes. rowHeight is given as 10, less than
        // the true heights tried; by itself it would ask for 61 rows in a window of 600, more than
        // there are, so a smaller count must come from the repeater's rows.
        const QString qml = QStringLiteral(R"(
            import QtQuick
            import VadiziRO
            Item {
                id: root; width: 300; height: 600
                property int count: %4 ? 0 : %3
                Component.onCompleted: count = %3
                AfterFirstFrame { id: later; objectName: "later"; item: root; repeater: rows; rowHeight: 10 }
                Column {
                    objectName: "list"
                    width: 300
                    Rectangle { width: 300; height: %1 }
                    Repeater {
                        id: rows
                        model: root.count
                        Loader {
                            required property int index
                            width: 300
                            active: index < later.firstRows || later.passed
                            sourceComponent: Rectangle { width: 300; height: %2 }
                        }
                    }
                }
            })").arg(top).arg(rowHeight).arg(count).arg(late ? u"true" : u"false");
        QVERIFY2(h.loadData(qml.toUtf8()), qPrintable(h.errors()));
        auto *later = qobject_cast<AfterFirstFrame *>(h.find(QStringLiteral("later")));
        QVERIFY(later);
        QTRY_VERIFY(later->passed());
        // The first row always; then one more until the last made reaches the bottom.
        const int window = h.window()->height();
        // A row that ends exactly at the bottom is enough: in a window of 600, 15 x 40 = 600 stops
        // the loop.
        int wanted = 1;
        while (wanted < count && top + wanted * rowHeight < window)
            ++wanted;
        QCOMPARE(later->firstRows(), wanted);
        auto *list = qobject_cast<QQuickItem *>(h.find(QStringLiteral("list")));
        QVERIFY(list);
        // Once passed is true the other loaders turn active too, and the list grows to its full
        // height, 450 + 30 x 40 = 1650 for the list low in the window.
        QTRY_COMPARE(list->height(), qreal(top + count * rowHeight));
    }

    // Tab down a list taller than its view scrolls it to the control reached,
    // whole and above what covers the view's foot; the window's own reveal,
    // which names no view, does it for whatever view the control lies in.
    void focusRevealFollowsTheKeyboard_data()
    {
        // reveal is pasted into FocusReveal as its properties; the empty one names no view. inset
        // is the height at the view's foot where the reached row may not lie.
        QTest::addColumn<QString>("reveal");
        QTest::addColumn<int>("inset");
        QTest::newRow("the whole view") << QStringLiteral("flickable: view") << 0;
        QTest::newRow("a bar over its foot") << QStringLiteral("flickable: view; bottomInset: 60") << 60;
        QTest::newRow("the window's, for any view") << QString() << 0;
    }
    void focusRevealFollowsTheKeyboard()
    {
        QFETCH(QString, reveal);
        QFETCH(int, inset);
        QmlHarness h;
        const QString qml = QStringLiteral(R"(
            import QtQuick
            import VadiziRO
            Item {
                width: 300; height: 600
                FocusReveal { %1 }
                Flickable {
                    id: view
                    objectName: "view"
                    width: 300; height: 200
                    contentHeight: column.height
                    clip: true
                    Column {
                        id: column
                        Repeater {
                            model: 10
                            Rectangle {
                                required property int index
                                objectName: "row" + index
                                width: 300; height: 50
                                activeFocusOnTab: true
                            }
                        }
                    }
                }
            })").arg(reveal);
        QVERIFY2(h.loadData(qml.toUtf8()), qPrintable(h.errors()));
        auto *view = qobject_cast<QQuickItem *>(h.find(QStringLiteral("view")));
        auto *first = qobject_cast<QQuickItem *>(h.find(QStringLiteral("row0")));
        QVERIFY(view && first);
        first->forceActiveFocus(Qt::TabFocusReason);
        // Six Tabs lead from row0 to row6, which lies at 300 to 350 in the content. To show it
        // whole in a view of 200, contentY has to be from 150 to 300; with 60 covered at the foot,
        // from 210.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(h.window(), Qt::Key_Tab);
        auto *reached = qobject_cast<QQuickItem *>(h.find(QStringLiteral("row6")));
        QVERIFY(reached && reached->hasActiveFocus());
        // Mapped into the view, so the scrolling is already counted in and the edges can be
        // compared with 0 and the view's height.
        const QRectF shown = reached->mapRectToItem(view, QRectF(0, 0, reached->width(), reached->height()));
        QVERIFY2(shown.top() >= 0 && shown.bottom() <= view->height() - inset,
                 qPrintable(QStringLiteral("%1..%2").arg(shown.top()).arg(shown.bottom())));
        QVERIFY(view->property("contentY").toReal() > 0);
    }

    // A menu or a sheet closed from the keyboard gives it back to the control
    // that opened it, with its ring: a closed popup would leave it on no control.
    void popupsGiveTheKeyboardBack_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::newRow("a small menu") << QStringLiteral("MenuPopup");
        QTest::newRow("a sheet") << QStringLiteral("SheetPopup");
    }
    void popupsGiveTheKeyboardBack()
    {
        QFETCH(QString, popup);
        QmlHarness h;
        const QString qml = QStringLiteral(R"(
            import QtQuick
            import VadiziRO
            Item {
                width: 400; height: 400
                CalmButton { objectName: "before"; text: "Before" }
                CalmButton {
                    objectName: "opener"
                    y: 60
                    text: "Open"
                    onClicked: menu.open()
                    %1 {
                        id: menu
                        CalmButton { objectName: "inside"; text: "Inside"; focus: true }
                    }
                }
            })").arg(popup);
        QVERIFY2(h.loadData(qml.toUtf8()), qPrintable(h.errors()));
        QQuickItem *before = at(h, "before");
        QQuickItem *opener = at(h, "opener");
        QVERIFY(before && opener);
        // Starting one button earlier lets a real Tab bring the focus to the opener, as it would
        // come from the keyboard, before Space opens the popup.
        before->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(h.window(), Qt::Key_Tab);
        QTRY_VERIFY(opener->hasActiveFocus());
        QTest::keyClick(h.window(), Qt::Key_Space);
        QQuickItem *inside = at(h, "inside");
        QVERIFY(inside);
        // The focus must first have left the opener; otherwise finding it there after Escape would
        // prove nothing.
        QTRY_VERIFY(!opener->hasActiveFocus());
        QTest::keyClick(h.window(), Qt::Key_Escape);
        QTRY_VERIFY2(opener->hasActiveFocus(), qPrintable(h.window()->activeFocusItem()
                                                              ? h.window()->activeFocusItem()->objectName()
                                                              : QStringLiteral("nothing")));
        // The reason is checked along with the focus: it has to be Tab's, as it was before the
        // popup opened, for the ring to come back.
        QCOMPARE(opener->property("focusReason").toInt(), int(Qt::TabFocusReason));
    }

    // A view in no window, or in one that is not shown and so never draws,
    // still gets its rows.
    void afterFirstFramePassesWithoutAFrame_data()
    {
        QTest::addColumn<bool>("inWindow");
        QTest::newRow("in no window") << false;
        QTest::newRow("in a window never shown") << true;
    }
    void afterFirstFramePassesWithoutAFrame()
    {
        QFETCH(bool, inWindow);
        QQuickWindow window;
        QQuickItem item;
        if (inWindow)
            item.setParentItem(window.contentItem());
        AfterFirstFrame later;
        later.setItem(&item);
        QSignalSpy passed(&later, &AfterFirstFrame::passedChanged);
        // Passing must not come at once: one round of events leaves it open. It then has to come
        // by itself, within five times latestMs, since no frame will be drawn to bring it about.
        QCoreApplication::processEvents();
        QVERIFY(!later.passed());
        QVERIFY(passed.wait(AfterFirstFrame::latestMs * 5));
        QVERIFY(later.passed());
        QCOMPARE(passed.count(), 1);
    }

    void shadowRendersInSoftware()
    {
        QmlHarness h;
        const QByteArray qml = R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                width: 300; height: 240; color: "white"
                CardSurface { objectName: "card"; x: 50; y: 40; width: 200; height: 120 }
            })";
        QVERIFY2(h.loadData(qml), qPrintable(h.errors()));
        const QImage shot = h.window()->grabWindow();
        // Just below the card's bottom edge, the offset shadow darkens the white.
        const QColor below = shot.pixelColor(150, 40 + 120 + 8);
        // Taken 8 pixels under the middle of the bottom edge, which lies at 40 + 120 = 160. White
        // has a lightness of 255, so below 250 counts as shade.
        QVERIFY2(below.lightness() < 250, qPrintable(below.name()));
        // Far from the card, nothing.
        QCOMPARE(shot.pixelColor(5, 5), QColor(Qt::white));
        // The image is larger than the shape by the blur on each side: 20 + 2 x 6 = 32 and 10 + 2
        // x 6 = 22. Its middle, at 16,11, must be denser than a corner.
        const QImage image = SoftShadow::shadowImage(QSize(20, 10), 4, 6, QColor(0, 0, 0, 200));
        QCOMPARE(image.size(), QSize(32, 22));
        QVERIFY(qAlpha(image.pixel(16, 11)) > qAlpha(image.pixel(1, 1)));
        h.saveScreen(QStringLiteral("card-shadow"));
    }

    // A long shadow is drawn in slices from a small image; what shows must be
    // the whole blurred shape, pixel for pixel, corners, edges and middle.
    void shadowSlicesDrawTheWholeShape_data()
    {
        // The rows differ in what there is to slice: long one way or the other, ends that are half
        // circles, no corners at all, and a square of 40 whose radius of 20 leaves no straight
        // part.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<QColor>("color");
        QTest::newRow("card") << QSize(420, 170) << 20.0 << 18.0 << QColor(10, 20, 40, 90);
        QTest::newRow("pill") << QSize(260, 40) << 20.0 << 10.0 << QColor(30, 160, 120, 115);
        QTest::newRow("tall") << QSize(60, 300) << 8.0 << 6.0 << QColor(0, 0, 0, 200);
        QTest::newRow("too small to cut") << QSize(40, 40) << 20.0 << 6.0 << QColor(0, 0, 0, 64);
        QTest::newRow("no corner") << QSize(300, 120) << 0.0 << 12.0 << QColor(0, 0, 0, 255);
    }

    void shadowSlicesDrawTheWholeShape()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, radius);
        QFETCH(qreal, blur);
        QFETCH(QColor, color);
        // The item is larger than its shape by this margin on each side: a blur of 18 makes the
        // card's 420 into 456. The view adds 20 more on each side, 496 in all.
        const int margin = int(std::ceil(blur));
        QmlHarness h;
        // The colour goes in as HexArgb text, since the plain colour name would drop its alpha.
        const QString qml = QStringLiteral(R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                width: %1; height: %2; color: "white"
                SoftShadow { x: 20; y: 20; width: %3; height: %4; radius: %5; blur: %6; color: "%7" }
            })")
                                .arg(size.width() + 2 * margin + 40)
                                .arg(size.height() + 2 * margin + 40)
                                .arg(size.width() + 2 * margin)
                                .arg(size.height() + 2 * margin)
                                .arg(radius)
                                .arg(blur)
                                .arg(color.name(QColor::HexArgb));
        QVERIFY2(h.loadData(qml.toUtf8()), qPrintable(h.errors()));
        const QImage shot = h.window()->grabWindow().convertToFormat(QImage::Format_RGB32);
        QImage expected(shot.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            // The painter ends with this block, before the pixels of expected are read.
            QPainter painter(&expected);
            painter.drawImage(20, 20, SoftShadow::shadowImage(size, radius, blur, color));
        }
        // The largest difference in any channel of any pixel, with its place for the message. Up
        // to 2 of 255 is let pass.
        int worst = 0;
        QPoint where;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb a = shot.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                const int off = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                          std::abs(qBlue(a) - qBlue(b))});
                if (off > worst) {
                    worst = off;
                    where = QPoint(x, y);
                }
            }
        }
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("off by %1 at %2,%3").arg(worst).arg(where.x()).arg(where.y())));
        // The shape is there at all: its middle is darker than the white around it.
        const QPoint middle(20 + margin + size.width() / 2, 20 + margin + size.height() / 2);
        QVERIFY(qRed(shot.pixel(middle)) < 250);
    }

    // A shadow changed after the window drew it (a new look, a new size) shows
    // just as a shadow made that way would: under a hidden or transparent
    // parent it stays unseen, a shown one moves nowhere, and one with nothing
    // to draw leaves nothing behind.
    void shadowChangedAfterTheFirstFrameDrawsLikeANewOne()
    {
        // One template serves both views: %1 is the colour, %2 the width and %3 whether the last
        // shadow is shrunk to a width of 10. There a blur of 6 on each side takes up more than the
        // width and leaves no shape to draw.
        const QString qml = QStringLiteral(R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                width: 520; height: 260; color: "white"
                property color look: "%1"
                property real wide: %2
                property bool gone: %3
                Item {
                    visible: false
                    SoftShadow { x: 10; y: 10; width: parent.parent.wide; height: 80; radius: 20; blur: 12; color: parent.parent.look }
                }
                Item {
                    opacity: 0
                    SoftShadow { x: 10; y: 120; width: parent.parent.wide; height: 80; radius: 20; blur: 12; color: parent.parent.look }
                }
                SoftShadow { x: 260; y: 40; width: parent.wide; height: 90; radius: 20; blur: 12; color: parent.look }
                SoftShadow { x: 260; y: 160; width: parent.gone ? 10 : 200; height: 60; radius: 8; blur: 6; color: parent.look }
            })");
        QmlHarness before;
        QVERIFY2(before.loadData(qml.arg(QStringLiteral("#5a0a1428"), QStringLiteral("220"), QStringLiteral("false")).toUtf8()),
                 qPrintable(before.errors()));
        // The first frame is drawn before anything changes, so the new colour, width and the
        // vanishing shadow are updates to what is already drawn. After them the properties equal
        // those that fresh loads with.
        QVERIFY(before.drawFrame());
        before.root()->setProperty("look", QColor(QStringLiteral("#c0000000")));
        before.root()->setProperty("wide", 60.0);
        before.root()->setProperty("gone", true);
        QVERIFY(before.drawFrame());
        const QImage changed = before.window()->grabWindow().convertToFormat(QImage::Format_RGB32);
        QmlHarness fresh;
        QVERIFY2(fresh.loadData(qml.arg(QStringLiteral("#c0000000"), QStringLiteral("60"), QStringLiteral("true")).toUtf8()),
                 qPrintable(fresh.errors()));
        const QImage made = fresh.window()->grabWindow().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(changed.size(), made.size());
        // No tolerance here, unlike the check of the slices: both pictures come from the same kind
        // of item, so each pixel has to be the same.
        for (int y = 0; y < made.height(); ++y) {
            for (int x = 0; x < made.width(); ++x) {
                if (changed.pixel(x, y) != made.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("differs at %1,%2").arg(x).arg(y)));
            }
        }
        // The shown shadow is there, in its new look; the hidden ones' places are white.
        QVERIFY(qRed(made.pixel(260 + 12 + 30, 40 + 12 + 45)) < 128);
        // 40,50 is the middle of the shadow under the hidden parent, 10 to 70 across and 10 to 90
        // down; 40,160 is that of the one under the transparent parent.
        QCOMPARE(made.pixel(40, 50), qRgb(255, 255, 255));
        QCOMPARE(made.pixel(40, 160), qRgb(255, 255, 255));
    }

    // The month grid shows what it is handed: a tap on an open day chooses
    // it, a closed one does not; the arrows move the month unless going back
    // is closed; the chosen day says so to a reader, under its spoken name.
    void monthGrid()
    {
        QmlHarness h;
        const QByteArray qml = R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                width: 320; height: 320; color: Calm.ground
                property alias grid: grid
                MonthGrid {
                    id: grid
                    objectName: "grid"
                    x: 10; y: 10
                    selected: "2026-03-03"
                    canGoBack: false
                    ringToday: true
                }
            })";
        QVERIFY2(h.loadData(qml), qPrintable(h.errors()));
        QObject *grid = h.find(QStringLiteral("grid"));
        CalendarMonth month;
        month.title = QStringLiteral("March 2026");
        month.weekdays = {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"),
                          QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("S")};
        // Sets only day, number and inMonth; open, today and spoken keep their defaults until the
        // test changes them in single cells.
        const auto cell = [](const char *day, int number, bool inMonth) {
            CalendarDay made;
            made.day = QString::fromLatin1(day);
            made.number = number;
            made.inMonth = inMonth;
            return made;
        };
        month.cells = {cell("2026-02-28", 28, false), cell("2026-03-01", 1, true), cell("2026-03-02", 2, true),
                       cell("2026-03-03", 3, true)};
        // The first cell is closed, the second is today and the third has a spoken name. The
        // fourth, chosen at the start, has none and so reads as its date code further down.
        month.cells[0].open = false;
        month.cells[1].today = true;
        month.cells[2].spoken = QStringLiteral("Monday, March 2");
        QVERIFY(grid->setProperty("month", QVariant::fromValue(month)));
        QCOMPARE(h.property(QStringLiteral("gridTitle"), "text").toString(), QStringLiteral("March 2026"));
        QCOMPARE(h.property(QStringLiteral("calendarWeekday_1"), "text").toString(), QStringLiteral("M"));
        QVERIFY(h.property(QStringLiteral("gridDay_2026-03-03"), "chosen").toBool());

        // The click itself arrives, as its result tells, but the closed day leaves the choice at
        // March 3.
        QVERIFY(h.click(QStringLiteral("gridDay_2026-02-28")));
        QCOMPARE(grid->property("selected").toString(), QStringLiteral("2026-03-03"));
        QVERIFY(h.click(QStringLiteral("gridDay_2026-03-02")));
        QCOMPARE(grid->property("selected").toString(), QStringLiteral("2026-03-02"));
        QObject *picked = h.find(QStringLiteral("gridDay_2026-03-02"));
        QCOMPARE(accessibleName(picked), QStringLiteral("Monday, March 2"));
        QVERIFY(QAccessible::queryAccessibleInterface(picked)->state().checked);
        QCOMPARE(accessibleName(h.find(QStringLiteral("gridDay_2026-03-03"))), QStringLiteral("2026-03-03"));
        QVERIFY(!QAccessible::queryAccessibleInterface(h.find(QStringLiteral("gridDay_2026-03-03")))->state().checked);

        // Today not chosen: ringed; chosen: filled instead.
        const auto ring = [&] {
            return h.item(QStringLiteral("gridDay_2026-03-01"))->property("border").value<QObject *>()->property("width").toReal();
        };
        QCOMPARE(ring(), 1.0);
        QVERIFY(h.click(QStringLiteral("gridDay_2026-03-01")));
        QCOMPARE(ring(), 0.0);

        QCOMPARE(accessibleName(h.find(QStringLiteral("gridBack"))), QStringLiteral("Previous month"));
        QVERIFY(!h.item(QStringLiteral("gridBack"))->isEnabled());
        // The month is handed over by the test and not bound to monthOffset, so only the number
        // moves here. Next works while going back is closed; Back needs canGoBack first.
        QVERIFY(h.click(QStringLiteral("gridNext")));
        QCOMPARE(grid->property("monthOffset").toInt(), 1);
        grid->setProperty("canGoBack", true);
        QVERIFY(h.click(QStringLiteral("gridBack")));
        QCOMPARE(grid->property("monthOffset").toInt(), 0);
        h.saveScreen(QStringLiteral("month-grid"));
    }

    // On the keyboard the grid is one Tab stop, its chosen day (the month's
    // first open day while the chosen one is in another month); the arrows
    // choose the day or the week before or after, turning the month past its
    // edge, never onto a closed day nor back where going back is closed, and
    // the day they chose keeps the keys. A reader's press chooses an open day.
    void monthGridKeys()
    {
        MonthSource months;
        months.closed = {QDate(2026, 4, 2)};
        QmlHarness h;
        // The context property must be there before the QML loads, as the month binding uses it at
        // once. months is declared before the harness and so outlives the view that calls it.
        h.engine().rootContext()->setContextProperty(QStringLiteral("months"), &months);
        const QByteArray qml = R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                width: 320; height: 320; color: Calm.ground
                MonthGrid {
                    id: grid
                    objectName: "grid"
                    selected: "2026-03-30"
                    month: months.at(monthOffset)
                }
            })";
        QVERIFY2(h.loadData(qml), qPrintable(h.errors()));
        QObject *grid = h.find(QStringLiteral("grid"));
        QQuickWindow *w = h.window();
        w->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The day is looked up on each call, because a turn of the month hands the grid new cells.
        const auto day = [&](const char *name) { return h.item(QStringLiteral("gridDay_") + QLatin1String(name)); };
        const auto focused = [&] {
            QQuickItem *item = w->activeFocusItem();
            return item ? item->objectName() : QString();
        };
        const auto press = [&](Qt::Key key) { QTest::keyClick(w, key); };

        // Each day reads as a person reads it, not as its date code.
        QCOMPARE(accessibleName(day("2026-03-30")), QStringLiteral("Monday, March 30"));
        QCOMPARE(accessibleName(day("2026-04-11")), QStringLiteral("Saturday, April 11"));
        // One stop: the chosen day. From the Back button Tab lands on it.
        QCOMPARE(day("2026-03-30")->activeFocusOnTab(), true);
        QCOMPARE(day("2026-03-29")->activeFocusOnTab(), false);
        h.item(QStringLiteral("gridNext"))->forceActiveFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("gridDay_2026-03-30"));
        // The day has a focusRing inside it, so the search starts at the day and not at the
        // window's content.
        auto *dayRing = qobject_cast<QQuickItem *>(QmlHarness::findIn(day("2026-03-30"), QStringLiteral("focusRing")));
        QVERIFY(dayRing && dayRing->property("shown").toBool());
        const QString notDrawn = KeyboardReach::ringNotDrawn(dayRing);
        QVERIFY2(notDrawn.isEmpty(), qPrintable(notDrawn));

        // A day on, then into April: the month turns, the day keeps the keys.
        press(Qt::Key_Right);
        QCOMPARE(grid->property("selected").toString(), QStringLiteral("2026-03-31"));
        QTRY_COMPARE(focused(), QStringLiteral("gridDay_2026-03-31"));
        // April 1 lies past March's edge, so the offset goes from 0 to 1 and the title with it.
        // The focus is waited for, as the key press can return before the new month's day has it.
        press(Qt::Key_Right);
        QCOMPARE(grid->property("selected").toString(), QStringLiteral("2026-04-01"));
        QCOMPARE(grid->property("monthOffset").toInt(), 1);
        QCOMPARE(h.property(QStringLiteral("gridTitle"), "text").toString(), months.at(1).title);
        QTRY_COMPARE(focused(), QStringLiteral("gridDay_2026-04-01"));
        // Onto a closed day: nothing moves.
        press(Qt::Key_Right);
        QCOMPARE(grid->property("selected").toString(), QStringLiteral("2026-04-01"));
        QCOMPARE(focused(), QStringLiteral("gridDay_2026-04-01"));
        // A week back is March again; a week on, April.
        press(Qt::Key_Up);
        // Up goes back seven days, from April 1 to March 25, and turns the offset back to 0; Down
        // undoes both.
        QCOMPARE(grid->property("selected").toString(), QStringLiteral("2026-03-25"));
        QCOMPARE(grid->property("monthOffset").toInt(), 0);
        QTRY_COMPARE(focused(), QStringLiteral("gridDay_2026-03-25"));
        press(Qt::Key_Down);
        QCOMPARE(grid->property("selected").toString(), QStringLiteral("2026-04-01"));
        QTRY_COMPARE(focused(), QStringLiteral("gridDay_2026-04-01"));

        // Going back closed: no way into March, by the arrows either.
        grid->setProperty("canGoBack", false);
        // Left would be March 31, which lies in the month before, so neither the choice nor the
        // offset may move.
        press(Qt::Key_Left);
        QCOMPARE(grid->property("selected").toString(), QStringLiteral("2026-04-01"));
        QCOMPARE(grid->property("monthOffset").toInt(), 1);
        grid->setProperty("canGoBack", true);

        // Paged to May with the chosen day in April: the first of May takes the stop.
        QVERIFY(h.click(QStringLiteral("gridNext")));
        QCOMPARE(grid->property("monthOffset").toInt(), 2);
        // The chosen April 1 is not among May's cells, so without another day in its place Tab
        // would find no day to stop at.
        QTRY_VERIFY(day("2026-05-01") && day("2026-05-01")->activeFocusOnTab());
        day("2026-05-01")->forceActiveFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        QCOMPARE(grid->property("selected").toString(), QStringLiteral("2026-05-01"));

        // A reader's press chooses the day.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(day("2026-05-12"));
        // The press goes to May 12 while the focus is on another day, so the choice follows the
        // action and not the focus.
        QVERIFY(face && face->actionInterface());
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(grid->property("selected").toString(), QStringLiteral("2026-05-12"));
    }

    void announcer()
    {
        Announcer *announcer = Announcer::instance();
        QSignalSpy announced(announcer, &Announcer::announced);
        QmlHarness h;
        const QByteArray qml = R"(
            import QtQuick
            import VadiziRO
            Item { width: 10; height: 10; property string said: Announcer.text; property QtObject one: Announcer; AnnouncementRegion {} })";
        QVERIFY2(h.loadData(qml), qPrintable(h.errors()));
        // The announcer is one for the whole process and may have spoken in earlier tests, so the
        // serial is compared with its value at the start.
        const int before = announcer->serial();
        QTest::ignoreMessage(QtInfoMsg, "announced: One moment");
        // The spaces around the text are dropped. The second call brings the same text again and
        // still counts, while the one with spaces alone is ignored: three calls, two signals,
        // serial up by 2.
        announcer->announce(QStringLiteral(" One moment "));
        QTest::ignoreMessage(QtInfoMsg, "announced: One moment");
        announcer->announce(QStringLiteral("One moment"));
        announcer->announce(QStringLiteral("  "));
        QCOMPARE(announced.count(), 2);
        QCOMPARE(announcer->serial(), before + 2);
        // QML sees the same announcer.
        QCOMPARE(h.root()->property("one").value<QObject *>(), announcer);
        QCOMPARE(h.root()->property("said").toString(), QStringLiteral("One moment"));
    }
};

VEZARU_TEST_GUI_MAIN(TestControls)
#include "tst_controls.moc"
