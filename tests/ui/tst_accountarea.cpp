/*
 * Signs one device out by a click in QML and waits for its row to leave the list, so the path from
 * the button through AppModel.account and back to the ListView is tested as a whole. The model
 * comes from a signed-in fixture and reaches QML through AppModel::setShared. It has to be set
 * before the view loads, since the view reloads the devices as soon as it is complete.
 */
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "TestMain.h"
#include "app/account/AccountArea.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

// The signed-in devices laid out in QML from AppModel.account: it reads them
// when shown, and a row's button signs that device out.
static const QByteArray devicesView = R"(
import QtQuick
import VadiziRO

Item {
    width: 480
    height: 200
    Component.onCompleted: AppModel.account.reload()
    ListView {
        objectName: "deviceList"
        width: parent.width
        height: parent.height
        model: AppModel.account.devices
        delegate: Rectangle {
            id: row
            required property string deviceId
            required property string name
            required property string detail
            required property bool current
            objectName: "device_" + deviceId
            width: ListView.view.width
            height: 40
            Accessible.name: name
            Text { text: row.name + " · " + row.detail }
            Rectangle {
                objectName: "signOut_" + row.deviceId
                x: parent.width - 80
                width: 76
                height: 30
                visible: !row.current && AppModel.account.revoking !== row.deviceId
                color: "mistyrose"
                Accessible.name: "Sign out " + row.name
                MouseArea { anchors.fill: parent; onClicked: AppModel.account.revokeDevice(row.deviceId) }
            }
        }
    }
}
)";

class TestAccountAreaView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function. A warning that starts with qrc:, file:, QML or qml fails the
    // test, so an error in the view's bindings is not passed over.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }

    void signingADeviceOutInQmlDropsItsRow()
    {
        AppModelFixture f;
        f.signIn();
        AppModel::setShared(f.model.get());
        QmlHarness harness;
        QVERIFY2(harness.loadData(devicesView), qPrintable(harness.errors()));
        QTRY_VERIFY(harness.item(QStringLiteral("device_dev-iph1")));
        // Taken once dev-iph1 is in the list, so the check after the click needs no fixed number
        // of devices.
        const int before = harness.property(QStringLiteral("deviceList"), "count").toInt();
        QVERIFY(harness.saveScreen(QStringLiteral("account-devices")));

        QVERIFY(harness.click(QStringLiteral("signOut_dev-iph1")));
        QTRY_COMPARE(harness.property(QStringLiteral("deviceList"), "count").toInt(), before - 1);
        QTRY_VERIFY(!harness.item(QStringLiteral("device_dev-iph1")));
        QCOMPARE(f.model->account()->deviceNote(), QString());
        // The fixture holds the model and ends with this function, so the shared pointer is
        // cleared first.
        AppModel::setShared(nullptr);
    }
};

VEZARU_TEST_GUI_MAIN(TestAccountAreaView)
#include "tst_accountarea.moc"
