/*
 * Loads an e-mail form in QML over a model that is not signed in, presses its button, and waits
 * for the card that says a link was sent. Button and card are both bound to the sign-in area's
 * state, so one gives way to the other without the scene doing anything itself.
 */
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "TestMain.h"
#include "app/signin/SignInArea.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

// An e-mail form laid out in QML from AppModel.signIn: the button forwards the
// typed address, the card follows the area's state.
static const QByteArray signInView = R"(
import QtQuick
import VadiziRO

Item {
    width: 420
    height: 200
    TextInput {
        id: field
        objectName: "email"
        width: parent.width
        height: 30
        text: " ada@vezaru.example "
    }
    Rectangle {
        objectName: "send"
        y: 40
        width: 200
        height: 36
        color: "lightsteelblue"
        visible: AppModel.signIn.state !== SignInArea.Sent
        Accessible.name: "Email me a sign-in link"
        Text { anchors.centerIn: parent; text: AppModel.signIn.state === SignInArea.Sending ? "…" : "Email me a sign-in link" }
        MouseArea { anchors.fill: parent; onClicked: AppModel.signIn.emailLink(field.text) }
    }
    Text {
        objectName: "sentCard"
        y: 90
        visible: AppModel.signIn.state === SignInArea.Sent
        text: "We sent a link to " + AppModel.signIn.sentTo + "."
    }
    Text {
        objectName: "notice"
        y: 130
        visible: AppModel.signIn.hasNotice
        text: AppModel.signIn.notice
    }
}
)";

class TestSignInAreaView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Needed before every test, because Qt Test clears the patterns after each one.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }

    void askingForALinkInQmlShowsTheSentCard()
    {
        AppModelFixture f;
        AppModel::setShared(f.model.get());
        QmlHarness harness;
        QVERIFY2(harness.loadData(signInView), qPrintable(harness.errors()));
        // Hidden at first, so its appearance below is the result of the click.
        QVERIFY(!harness.item(QStringLiteral("sentCard"))->isVisible());
        QVERIFY(harness.click(QStringLiteral("send")));
        // Sending is a state of its own before Sent, so the card is waited for.
        QTRY_VERIFY(harness.item(QStringLiteral("sentCard"))->isVisible());
        // The field holds the address with a space on either side, but the card shows it without
        // them.
        QCOMPARE(harness.property(QStringLiteral("sentCard"), "text").toString(),
                 QStringLiteral("We sent a link to ada@vezaru.example."));
        QVERIFY(!harness.item(QStringLiteral("send"))->isVisible());
        QVERIFY(harness.saveScreen(QStringLiteral("signin-sent")));
        // Cleared before the fixture goes out of scope and destroys the model.
        AppModel::setShared(nullptr);
    }
};

VEZARU_TEST_GUI_MAIN(TestSignInAreaView)
#include "tst_signinarea.moc"
