// Steady controls against the app model's tap guard: a list that moved under
// the pointer holds the click that would land on the row now there and shows
// "One moment" at that control; undo is never held; an arming control waits
// for its owner; the card sits over a wide control and above a narrow one.
#include "Controls/SteadyList.h"
#include "OfflineModel.h"
#include "QmlHarness.h"
#include "TaskWait.h"
#include "TestMain.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {

// Rows a, b, c, d of 60 pt, each with a wide Approve and a narrow Later.
const QByteArray listView = R"(
import QtQuick
import VadiziRO
Rectangle {
    id: root
    width: 420; height: 260
    color: Calm.ground
    property int listContext: 0
    property var acted: []
    function removeRow(i) { rows.remove(i) }
    function addRowOnTop(id) { rows.insert(0, { rid: id }) }
    ListModel {
        id: rows
        ListElement { rid: "a" }
        ListElement { rid: "b" }
        ListElement { rid: "c" }
        ListElement { rid: "d" }
        ListElement { rid: "e" }
        ListElement { rid: "f" }
    }
    ListView {
        objectName: "list"
        anchors.fill: parent
        anchors.margins: 10
        clip: true
        SteadyList.name: "today"
        SteadyList.context: root.listContext
        model: rows
        delegate: Item {
            id: row
            required property string rid
            objectName: "row_" + rid
            SteadyList.rowId: rid
            width: ListView.view.width
            height: 60
            CalmText { x: 10; y: 20; text: "Draft " + row.rid }
            SteadyButton {
                objectName: "approve_" + row.rid
                x: 120; y: 6
                verb: "approve"; tapKey: "approve/" + row.rid
                kind: Buttons.Kind.Primary; minHeight: 44
                text: "Approve"
                onClicked: root.acted = root.acted.concat(["approve/" + row.rid])
            }
            SteadyControl {
                objectName: "later_" + row.rid
                x: 300; y: 14
                verb: "later"; tapKey: "later/" + row.rid
                Rectangle {
                    implicitWidth: 32; implicitHeight: 32; radius: 16
                    color: Calm.secondaryFill
                    Accessible.role: Accessible.Button
                    Accessible.name: "Later"
                    MouseArea { anchors.fill: parent; onClicked: root.acted = root.acted.concat(["later/" + row.rid]) }
                }
            }
            SteadyButton {
                objectName: "undo_" + row.rid
                x: 340; y: 6
                verb: "undo"; tapKey: "undo/" + row.rid
                kind: Buttons.Kind.Quiet; minHeight: 44
                text: "Undo"
                onClicked: root.acted = root.acted.concat(["undo/" + row.rid])
            }
        }
    }
}
)";

} // namespace

class TestSteadyControls : public QObject
{
    Q_OBJECT

    OfflineModel *m_offline = nullptr;

    AppModel &model() { return *m_offline->model; }
    // The tap key of the control whose card shows; empty when none.
    QString nudged()
    {
        const auto nudge = model().nudge();
        return nudge ? nudge->id : QString();
    }
    static QStringList acted(QmlHarness &h) { return h.root()->property("acted").toStringList(); }
    static QPointF centreOf(QmlHarness &h, const QString &name)
    {
        QQuickItem *item = h.item(name);
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }
    static void clickAt(QmlHarness &h, const QPointF &point)
    {
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, point.toPoint());
    }
    static bool load(QmlHarness &h)
    {
        if (!h.loadData(listView))
            return false;
        // The first layout is only recorded: nothing settles.
        return QTest::qWaitFor([&h] { return h.item(QStringLiteral("approve_d")) != nullptr; });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QSettings().setValue(QStringLiteral("vezaru.reduceMotion"), false);
    }
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
        m_offline = new OfflineModel();
        AppModel::setShared(m_offline->model.get());
    }
    void cleanup()
    {
        AppModel::setShared(nullptr);
        delete m_offline;
        m_offline = nullptr;
    }

    void freshListActsAtOnce()
    {
        QmlHarness h;
        QVERIFY2(load(h), qPrintable(h.errors()));
        QVERIFY(h.drawFrame()); // the first layout, measured and only recorded
        QVERIFY(!model().listSettling());
        QVERIFY(h.click(QStringLiteral("approve_b")));
        QCOMPARE(acted(h), QStringList{QStringLiteral("approve/b")});
        QVERIFY(h.saveScreen(QStringLiteral("steady-list-still")));
    }

    // A row removed above the pointer slides the next one under it: the
    // click is held there, "One moment" shows at that control for 1.2 s, and
    // once the list is still the same click acts.
    void movedListHoldsTheClickAtTheControl()
    {
        QmlHarness h;
        QVERIFY2(load(h), qPrintable(h.errors()));
        QVERIFY(h.drawFrame());
        QSignalSpy announced(&model(), &AppModel::announce);
        const QPointF aimed = centreOf(h, QStringLiteral("approve_a"));
        QMetaObject::invokeMethod(h.root(), "removeRow", Q_ARG(QVariant, 0));
        QTRY_VERIFY(model().listSettling());
        QTRY_COMPARE(centreOf(h, QStringLiteral("approve_b")), aimed);

        clickAt(h, aimed);
        QVERIFY(acted(h).isEmpty());
        QCOMPARE(nudged(), QStringLiteral("approve/b"));
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced.first().first().toString(), QStringLiteral("One moment"));
        QTRY_COMPARE(h.property(QStringLiteral("approve_bMoment"), "opacity").toDouble(), 1.0);
        QCOMPARE(h.property(QStringLiteral("approve_bMomentText"), "text").toString(), QStringLiteral("One moment"));
        // Only this control's card shows; a wide control turns transparent under it.
        QVERIFY(!h.item(QStringLiteral("approve_cMoment"))->isVisible());
        QTRY_COMPARE(h.item(QStringLiteral("approve_b"))->childItems().first()->opacity(), 0.0);
        QVERIFY(h.saveScreen(QStringLiteral("steady-one-moment-in-place")));

        m_offline->clock->advance(1.2);
        QTRY_COMPARE(nudged(), QString());
        QTRY_VERIFY(!model().listSettling());
        QTRY_VERIFY(!h.item(QStringLiteral("approve_bMoment"))->isVisible());
        clickAt(h, aimed);
        QCOMPARE(acted(h), QStringList{QStringLiteral("approve/b")});
    }

    void scrolledListHoldsTheClick()
    {
        QmlHarness h;
        QVERIFY2(load(h), qPrintable(h.errors()));
        QVERIFY(h.drawFrame());
        QQuickItem *list = h.item(QStringLiteral("list"));
        list->setProperty("contentY", 30);
        QTRY_VERIFY(model().listSettling());
        QVERIFY(h.click(QStringLiteral("approve_c")));
        QVERIFY(acted(h).isEmpty());
        QCOMPARE(nudged(), QStringLiteral("approve/c"));
    }

    // A narrow control keeps its look and the card floats just above it; a
    // second held click keeps the card a full 1.2 s from that click.
    void narrowControlCardFloatsAbove()
    {
        QmlHarness h;
        QVERIFY2(load(h), qPrintable(h.errors()));
        QVERIFY(h.drawFrame());
        QMetaObject::invokeMethod(h.root(), "addRowOnTop", Q_ARG(QVariant, QStringLiteral("z")));
        QTRY_VERIFY(model().listSettling());
        QVERIFY(h.click(QStringLiteral("later_b")));
        QVERIFY(acted(h).isEmpty());
        QQuickItem *card = h.item(QStringLiteral("later_bMoment"));
        QTRY_COMPARE(card->opacity(), 1.0);
        QCOMPARE(card->y() + card->height(), -6.0);
        QCOMPARE(h.item(QStringLiteral("later_b"))->childItems().first()->opacity(), 1.0);
        QVERIFY(h.saveScreen(QStringLiteral("steady-one-moment-above")));

        m_offline->clock->advance(0.7);
        model().holdTaps(1); // still moving
        QVERIFY(h.click(QStringLiteral("later_b")));
        // 1.4 s after the first click: its card would have gone by now.
        advanceSettled(*m_offline->clock, 0.7);
        QCOMPARE(nudged(), QStringLiteral("later/b"));
        m_offline->clock->advance(0.6);
        QTRY_COMPARE(nudged(), QString());
    }

    void undoIsNeverHeld()
    {
        QmlHarness h;
        QVERIFY2(load(h), qPrintable(h.errors()));
        QVERIFY(h.drawFrame());
        QMetaObject::invokeMethod(h.root(), "removeRow", Q_ARG(QVariant, 0));
        QTRY_VERIFY(model().listSettling());
        QVERIFY(!h.item(QStringLiteral("undo_c"))->property("catching").toBool());
        QVERIFY(h.click(QStringLiteral("undo_c")));
        QCOMPARE(acted(h), QStringList{QStringLiteral("undo/c")});
    }

    // The screen's own change (a new context) followed by its layout within
    // 0.5 s is expected, not movement; the same change later is movement.
    void contextChangeExpectsTheLayout()
    {
        QmlHarness h;
        QVERIFY2(load(h), qPrintable(h.errors()));
        QVERIFY(h.drawFrame());
        h.root()->setProperty("listContext", 1);
        QMetaObject::invokeMethod(h.root(), "removeRow", Q_ARG(QVariant, 0));
        QTRY_VERIFY(!h.item(QStringLiteral("row_a")));
        QVERIFY(h.drawFrame());
        QVERIFY(!model().listSettling());
        m_offline->clock->advance(0.6);
        QMetaObject::invokeMethod(h.root(), "removeRow", Q_ARG(QVariant, 0));
        QTRY_VERIFY(model().listSettling());
    }

    // The screen's own change opens the quiet window when it is made, not
    // when the layout it brings is next reported: a move once the window has
    // passed is held even though its report came late.
    void contextWindowRunsFromTheChange()
    {
        QmlHarness h;
        QVERIFY2(load(h), qPrintable(h.errors()));
        QVERIFY(h.drawFrame());
        h.root()->setProperty("listContext", 1);
        m_offline->clock->advance(0.3);
        QMetaObject::invokeMethod(h.root(), "removeRow", Q_ARG(QVariant, 0));
        QTRY_VERIFY(!h.item(QStringLiteral("row_a")));
        QVERIFY(h.drawFrame());
        QVERIFY(!model().listSettling());
        m_offline->clock->advance(0.3);
        QMetaObject::invokeMethod(h.root(), "removeRow", Q_ARG(QVariant, 0));
        QTRY_VERIFY(model().listSettling());
    }

    void hiddenListDoesNotSettle()
    {
        QmlHarness h;
        QVERIFY2(load(h), qPrintable(h.errors()));
        QVERIFY(h.drawFrame());
        QQuickItem *list = h.item(QStringLiteral("list"));
        list->setVisible(false);
        QMetaObject::invokeMethod(h.root(), "removeRow", Q_ARG(QVariant, 0));
        QVERIFY(h.drawFrame());
        QVERIFY(!model().listSettling());
        list->setVisible(true);
        QVERIFY(h.drawFrame());
        QVERIFY(!model().listSettling());
        QMetaObject::invokeMethod(h.root(), "removeRow", Q_ARG(QVariant, 0));
        QTRY_VERIFY(model().listSettling());
    }

    // A row shrinking away (a decided card leaving) keeps moving the rows; a
    // steady control on the leaving card itself eats the click.
    void controlOnALeavingCardEatsTheClick()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(QByteArrayLiteral(R"(
            import QtQuick
            import VadiziRO
            Item {
                id: root
                width: 420; height: 200
                property var acted: []
                property bool leaving: false
                Column {
                    objectName: "cards"
                    SteadyList.name: "waiting"
                    width: 400
                    Item {
                        objectName: "card_a"
                        SteadyList.rowId: "a"
                        width: 400; height: root.leaving ? 20 : 60
                        clip: true
                        Behavior on height { NumberAnimation { duration: 5000 } }
                        SteadyButton {
                            objectName: "approve_a"; x: 10; y: 4
                            verb: "approve"; tapKey: "approve/a"; text: "Approve"; minHeight: 44
                            onClicked: root.acted = root.acted.concat(["approve/a"])
                        }
                    }
                    Item { objectName: "card_b"; SteadyList.rowId: "b"; width: 400; height: 60 }
                }
            })")),
                 qPrintable(h.errors()));
        QVERIFY(h.drawFrame());
        QVERIFY(!model().listSettling());
        h.root()->setProperty("leaving", true);
        QTRY_VERIFY(model().listSettling());
        QVERIFY(h.click(QStringLiteral("approve_a")));
        QVERIFY(acted(h).isEmpty());
        QCOMPARE(nudged(), QStringLiteral("approve/a"));
    }

    // The toast's Undo: caught for its first 0.5 s, then it acts.
    void armingControlWaitsForItsOwner()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(QByteArrayLiteral(R"(
            import QtQuick
            import VadiziRO
            Item {
                id: root
                width: 300; height: 120
                property int undone: 0
                ArmingControl {
                    objectName: "toastUndo"
                    x: 100; y: 60
                    armed: AppModel.toastArmed
                    tapKey: "undo/toast"
                    CalmButton { text: "Undo"; kind: Buttons.Kind.Quiet; onClicked: root.undone++ }
                }
            })")),
                 qPrintable(h.errors()));
        model().showToast(QStringLiteral("Approved."));
        QVERIFY(!model().toastArmed());
        QVERIFY(h.click(QStringLiteral("toastUndo")));
        QCOMPARE(h.root()->property("undone").toInt(), 0);
        QCOMPARE(nudged(), QStringLiteral("undo/toast"));
        QTRY_COMPARE(h.property(QStringLiteral("toastUndoMoment"), "opacity").toDouble(), 1.0);
        QVERIFY(h.saveScreen(QStringLiteral("steady-arming-held")));
        m_offline->clock->advance(0.5);
        QTRY_VERIFY(model().toastArmed());
        QVERIFY(h.click(QStringLiteral("toastUndo")));
        QCOMPARE(h.root()->property("undone").toInt(), 1);
    }

    // Just after a toast with an undo goes away, a control lying where it
    // was catches a click while that place is held; one elsewhere acts.
    void vacatedToastPlaceHoldsOnlyThere()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(QByteArrayLiteral(R"(
            import QtQuick
            import VadiziRO
            Item {
                id: root
                width: 420; height: 260
                property var acted: []
                SteadyButton {
                    objectName: "underToast"; x: 20; y: 190
                    verb: "later"; tapKey: "later/x"; kind: Buttons.Kind.Secondary; text: "Later"
                    onClicked: root.acted = root.acted.concat(["later/x"])
                }
                SteadyButton {
                    objectName: "elsewhere"; x: 20; y: 20
                    verb: "later"; tapKey: "later/y"; kind: Buttons.Kind.Secondary; text: "Later"
                    onClicked: root.acted = root.acted.concat(["later/y"])
                }
            })")),
                 qPrintable(h.errors()));
        AppModel::ToastOptions options;
        options.undoLabel = QStringLiteral("Undo");
        options.undo = []() -> QCoro::Task<> { co_return; };
        model().showToast(QStringLiteral("Moved to later."), options);
        model().noteToastFrame(QRectF(0, 180, 420, 70));
        model().dismissToast();
        QVERIFY(model().toastBandActive());
        QVERIFY(h.click(QStringLiteral("elsewhere")));
        QVERIFY(h.click(QStringLiteral("underToast")));
        QCOMPARE(acted(h), QStringList{QStringLiteral("later/y")});
        QCOMPARE(nudged(), QStringLiteral("later/x"));
        m_offline->clock->advance(1.2);
        QTRY_VERIFY(!model().toastBandActive());
        QVERIFY(h.click(QStringLiteral("underToast")));
        QCOMPARE(acted(h), (QStringList{QStringLiteral("later/y"), QStringLiteral("later/x")}));
    }

    // A list taller than the view that clips it: what changes out of sight
    // (rows added or grown below the fold, the list growing there) moves
    // nothing anyone sees and holds no tap; a row added in sight does.
    void onlyChangesInSightMoveTheList_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("settles");
        QTest::newRow("rows added below the fold") << QStringLiteral("addBelow") << false;
        QTest::newRow("a row below the fold grows") << QStringLiteral("growBelow") << false;
        QTest::newRow("a row added on top") << QStringLiteral("addOnTop") << true;
        // The person's own scrolling moves no row within its list.
        QTest::newRow("the view scrolls") << QStringLiteral("scroll") << false;
    }
    void onlyChangesInSightMoveTheList()
    {
        QFETCH(QString, change);
        QFETCH(bool, settles);
        QmlHarness h;
        QVERIFY2(h.loadData(QByteArrayLiteral(R"(
            import QtQuick
            import VadiziRO
            Item {
                id: root
                width: 420; height: 300
                function addBelow() { rows.append({ rid: "x" }); rows.append({ rid: "y" }) }
                function growBelow() { tall = true }
                function addOnTop() { rows.insert(0, { rid: "z" }) }
                function scroll() { flick.contentY = 60 }
                property bool tall: false
                ListModel {
                    id: rows
                    ListElement { rid: "a" }
                    ListElement { rid: "b" }
                    ListElement { rid: "c" }
                    ListElement { rid: "d" }
                    ListElement { rid: "e" }
                }
                Flickable {
                    id: flick
                    width: 400; height: 200
                    clip: true
                    contentHeight: list.height
                    Column {
                        id: list
                        objectName: "list"
                        width: 400
                        SteadyList.name: "goals"
                        Repeater {
                            model: rows
                            delegate: Item {
                                required property string rid
                                SteadyList.rowId: rid
                                width: 400
                                height: rid === "e" && root.tall ? 120 : 60
                            }
                        }
                    }
                }
            })")),
                 qPrintable(h.errors()));
        auto *steady = qobject_cast<SteadyList *>(
            qmlAttachedPropertiesObject<SteadyList>(h.item(QStringLiteral("list")), false));
        QVERIFY(steady);
        QTRY_COMPARE(steady->measure().size(), 6);
        QVERIFY(h.drawFrame());
        // Rows a to d show (d cut at the view's foot); the list shows its top 200 points.
        QCOMPARE(QSet<QString>(steady->shown().keyBegin(), steady->shown().keyEnd()),
                 (QSet<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                SteadyList::contentId}));
        QCOMPARE(steady->shown().value(SteadyList::contentId), QRectF(0, 0, 400, 200));
        QVERIFY(!model().listSettling());
        QVERIFY(QMetaObject::invokeMethod(h.root(), change.toLatin1().constData()));
        QVERIFY(h.drawFrame());
        QVERIFY(h.drawFrame());
        QCOMPARE(model().listSettling(), settles);
    }

    // Rows report relative to their list, with the list's own size as "content".
    void measuresRowsRelativeToTheList()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(QByteArrayLiteral(R"(
            import QtQuick
            import VadiziRO
            Item {
                width: 300; height: 300
                Item {
                    objectName: "list"; x: 40; y: 50; width: 200; height: 220
                    SteadyList.name: "goals"
                    Item { x: 5; y: 10; width: 100; height: 30; SteadyList.rowId: "one" }
                    Item { y: 60; width: 190; height: 40
                        Item { x: 7; y: 3; width: 50; height: 20; SteadyList.rowId: "two" } }
                    Item { x: 9; y: 120; width: 10; height: 10; SteadyList.rowId: "three" }
                }
            })")),
                 qPrintable(h.errors()));
        auto *steady = qobject_cast<SteadyList *>(
            qmlAttachedPropertiesObject<SteadyList>(h.item(QStringLiteral("list")), false));
        QVERIFY(steady);
        QTRY_COMPARE(steady->measure().size(), 4);
        const QHash<QString, QRectF> rows = steady->measure();
        QCOMPARE(rows.value(QStringLiteral("one")), QRectF(5, 10, 100, 30));
        QCOMPARE(rows.value(QStringLiteral("two")), QRectF(7, 63, 50, 20));
        QCOMPARE(rows.value(QStringLiteral("three")), QRectF(9, 120, 10, 10));
        QCOMPARE(rows.value(SteadyList::contentId), QRectF(0, 0, 200, 220));
    }
};

VEZARU_TEST_GUI_MAIN(TestSteadyControls)
#include "tst_steadycontrols.moc"
