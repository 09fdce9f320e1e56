/*
 * Drives small QML scenes against an app model and checks both sides: what the items show and what
 * the C++ objects hold. The first scene clicks a group's row and waits for the chat list to fill.
 * The others make a GroupPageData in QML and use it through its properties and invokable methods.
 * QML reaches the model through the pointer given to AppModel::setShared, so the tests that need a
 * model set it before they load a scene.
 */
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "TestMain.h"
#include "app/nav/Route.h"
#include "groups/GroupPageState.h"
#include "groups/GroupsModel.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

// The groups list and the open group's chat laid out in QML from
// AppModel.groups; a tap only forwards.
static const QByteArray groupsView = R"qml(
import QtQuick
import VadiziRO

Item {
    width: 480
    height: 320
    ListView {
        objectName: "groupList"
        width: 200
        height: parent.height
        model: AppModel.groups.groupList
        delegate: Rectangle {
            id: row
            required property string groupId
            required property string name
            required property int rank
            required property int unread
            objectName: "group_" + groupId
            width: ListView.view.width
            height: 36
            color: AppModel.groups.selectedId === groupId ? "lightsteelblue" : "white"
            Accessible.name: name
            Text {
                objectName: "groupText_" + row.groupId
                text: row.name + (row.rank === GroupListModel.Manager ? " · manager" : "") + " · " + row.unread
            }
            MouseArea { anchors.fill: parent; onClicked: AppModel.groups.openGroup(row.groupId) }
        }
    }
    ListView {
        objectName: "chat"
        x: 210
        width: 270
        height: parent.height
        model: AppModel.groups.chat
        delegate: Item {
            id: line
            required property string lineId
            required property string authorName
            required property string text
            required property int sendState
            objectName: "line_" + lineId
            width: ListView.view.width
            height: 24
            Text {
                width: parent.width
                elide: Text.ElideRight
                text: line.authorName + ": " + line.text + (line.sendState === GroupChatListModel.Sending ? " …" : "")
            }
        }
    }
}
)qml";

// A group page made the way GroupPage.qml makes it, its group named before its groups.
static const QByteArray groupPage = R"qml(
import QtQuick
import VadiziRO
Item {
    property GroupPageData page: GroupPageData {
        groupId: "g-harvestcirc1"
        groups: AppModel.groups
        defaults: AppModel.defaults
    }
    function goHome() { AppModel.openHome() }
}
)qml";

class TestGroupsAreaView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test drops these patterns when a test function ends, so they are set again before each
    // one. Only messages that begin with a QML source or a QML prefix fail the test, such as a
    // binding error reported as "qrc:/...".
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }

    // Follows one tap the whole way: the row's MouseArea calls openGroup, the model selects the
    // group, and the chat list's count follows the model.
    void openingAGroupInQmlShowsItsChat()
    {
        // Declared before the harness, so the scene is torn down first and its items never outlive
        // the model they are bound to.
        AppModelFixture f;
        f.signIn();
        // The list is refreshed only once the groups report themselves available after sign-in.
        QVERIFY(settleUntil([&] { return f.model->groups()->available(); }));
        awaitTask(f.model->groups()->refreshList());
        AppModel::setShared(f.model.get());
        QmlHarness harness;
        QVERIFY2(harness.loadData(groupsView), qPrintable(harness.errors()));
        // The list view makes its delegates in its own time, so the row is polled for. The checks
        // after it can then read the row at once.
        QTRY_VERIFY(harness.item(QStringLiteral("group_g-harvestcirc1")));
        QVERIFY(harness.property(QStringLiteral("groupText_g-harvestcirc1"), "text")
                    .toString()
                    .contains(QStringLiteral("· manager")));
        // Nothing is selected yet. The empty chat here shows that the five lines counted below
        // come from the click.
        QCOMPARE(harness.property(QStringLiteral("chat"), "count").toInt(), 0);

        QVERIFY(harness.click(QStringLiteral("group_g-harvestcirc1")));
        QTRY_COMPARE(harness.property(QStringLiteral("chat"), "count").toInt(), 5);
        QCOMPARE(f.model->groups()->selectedIdText(), QStringLiteral("g-harvestcirc1"));
        QVERIFY(harness.saveScreen(QStringLiteral("groups-open")));
        // Cleared while the model is still alive, so the next test never finds a pointer to a
        // destroyed one.
        AppModel::setShared(nullptr);
    }

    // A group page QML makes works on the groups handed to it, set up once
    // its group is known too, and leads back home through the window shown.
    void aGroupPageQmlMakesWorksOnTheGroupsHandedToIt()
    {
        // A second model that is never shared. Both models start with one entry on their route, so
        // after goHome an empty route in one and a size of 1 in the other tell which of them the
        // QML acted on.
        AppModelFixture other;
        AppModelFixture f;
        f.signIn();
        AppModel::setShared(f.model.get());
        f.model->open(Route::group(QStringLiteral("g-harvestcirc1")));
        other.model->open(Route::group(QStringLiteral("g-harvestcirc1")));
        QmlHarness harness;
        QVERIFY2(harness.loadData(groupPage), qPrintable(harness.errors()));
        auto *page = harness.root()->property("page").value<QObject *>();
        QVERIFY(page);
        // Compares addresses: the page must hold the shared model's own groups object, not an
        // equal one.
        QCOMPARE(page->property("groups").value<QObject *>(), f.model->groups());
        // The group came before the groups: its helpers' list is there all the same.
        QVERIFY(page->property("agents").value<QObject *>());
        QVERIFY(QMetaObject::invokeMethod(harness.root(), "goHome"));
        QVERIFY(f.model->route().isEmpty());
        QCOMPARE(other.model->route().size(), 1);
        AppModel::setShared(nullptr);
    }

    // A page that outlives the window's root lets go of its groups and does
    // nothing from then on.
    void aGroupPageOutlivingTheRootStaysSafe()
    {
        // Held by pointer so that the model can be destroyed in the middle of the test while the
        // harness and the page live on.
        auto gone = std::make_unique<AppModelFixture>();
        gone->signIn();
        AppModel::setShared(gone->model.get());
        QmlHarness harness;
        QVERIFY2(harness.loadData(groupPage), qPrintable(harness.errors()));
        QObject *page = harness.root()->property("page").value<QObject *>();
        QVERIFY(page);
        // The page is put on screen first, so the model goes away while the page is in use.
        QVERIFY(QMetaObject::invokeMethod(page, "setOnScreen", Q_ARG(bool, true)));
        // The order matters: reset destroys the model, and the shared pointer must not still name
        // it then.
        AppModel::setShared(nullptr);
        gone.reset();
        // The property has to read as null, not as the address of the destroyed groups.
        QVERIFY(!page->property("groups").value<QObject *>());
        QCOMPARE(page->property("shown").value<GroupPageState::Shown>(), GroupPageState::Shown::Loading);
        QVERIFY(page->property("failureText").toString().isEmpty());
        // The results say only that the calls were made and the property was written. The point is
        // that each of them runs through with the groups gone.
        QVERIFY(QMetaObject::invokeMethod(page, "open"));
        QVERIFY(QMetaObject::invokeMethod(page, "setOnScreen", Q_ARG(bool, false)));
        QVERIFY(page->setProperty("groupId", QStringLiteral("g-other")));
    }

    // Without groups handed, a page shows its loading state and goes nowhere.
    void aGroupPageWithoutGroupsShowsNothing()
    {
        // No fixture and no shared model here: the scene below names neither AppModel nor any
        // groups.
        QmlHarness harness;
        QVERIFY2(harness.loadData(R"qml(
import QtQuick
import VadiziRO
Item { property GroupPageData page: GroupPageData { groupId: "g-harvestcirc1" } }
)qml"),
                 qPrintable(harness.errors()));
        auto *page = harness.root()->property("page").value<QObject *>();
        QVERIFY(page);
        QCOMPARE(page->property("shown").value<GroupPageState::Shown>(), GroupPageState::Shown::Loading);
        QVERIFY(!page->property("agents").value<QObject *>());
        QVERIFY(QMetaObject::invokeMethod(page, "setOnScreen", Q_ARG(bool, true)));
        QVERIFY(QMetaObject::invokeMethod(page, "open"));
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class.
VEZARU_TEST_GUI_MAIN(TestGroupsAreaView)
#include "tst_groupsarea.moc"
