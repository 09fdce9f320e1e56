pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The intro deck: one card at a time with page dots, Back, Next (on the last
// card "Let's begin") and Skip. The card number lives in the model's stage.
FirstRunFrame {
    id: step
    objectName: "introStep"
    readonly property int count: AppModel.signIn.introCount
    readonly property int index: Math.max(0, Math.min(count - 1, AppModel.signIn.introIndex))
    readonly property bool isLast: index === count - 1

    function forward() { AppModel.signIn.nextIntroStep() }

    Item {
        id: cardSurface
        objectName: "introCard"
        width: parent.width
        implicitHeight: cardColumn.implicitHeight + 2 * 18 + 2 * 28
        height: implicitHeight
        CardSurface {
            anchors.fill: parent
            radius: 24
        }
        Column {
            id: cardColumn
            objectName: "introContent"
            x: 18 + 24
            y: 18 + 28
            width: parent.width - 2 * (18 + 24)
            spacing: 18
            Rectangle {
                width: 108
                height: 108
                radius: 54
                color: Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.12)
                anchors.horizontalCenter: parent.horizontalCenter
                Accessible.ignored: true
                CalmIcon {
                    objectName: "introSymbol"
                    anchors.centerIn: parent
                    symbol: AppModel.signIn.introSymbol
                    size: 42
                    color: Calm.jadeText
                }
            }
            FirstRunTitle {
                objectName: "introTitle"
                text: AppModel.signIn.introTitle
            }
            FirstRunBody {
                objectName: "introBody"
                text: AppModel.signIn.introBody
            }
        }
        // A new card comes in from the trailing edge; with reduce motion it only fades in.
        property int shownIndex: step.index
        onShownIndexChanged: enter.restart()
        ParallelAnimation {
            id: enter
            NumberAnimation { target: cardColumn; property: "opacity"; from: 0; to: 1
                              duration: Calm.reduceMotion ? 150 : 400; easing.type: Easing.OutQuad }
            NumberAnimation { target: cardColumn; property: "x"; from: Calm.reduceMotion ? 42 : 42 + 40; to: 42
                              duration: Calm.reduceMotion ? 0 : 400; easing.type: Easing.OutCubic }
        }
    }
    Row {
        objectName: "introDots"
        spacing: 8
        anchors.horizontalCenter: parent.horizontalCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: FirstRunWords.cardOf.arg(step.index + 1).arg(step.count)
        Repeater {
            model: step.count
            Rectangle {
                required property int index
                objectName: "introDot" + index
                Accessible.ignored: true
                height: 8
                width: index === step.index ? 22 : 8
                radius: 4
                color: index === step.index ? Calm.jade : Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.22)
                Behavior on width {
                    enabled: !Calm.reduceMotion
                    NumberAnimation { duration: 350; easing.type: Easing.OutCubic }
                }
            }
        }
    }
    Row {
        id: buttons
        width: parent.width
        spacing: 12
        CalmButton {
            id: back
            objectName: "introBack"
            visible: step.index >= 1
            text: FirstRunWords.back
            kind: Buttons.Kind.Secondary
            anchors.verticalCenter: parent.verticalCenter
            onClicked: AppModel.signIn.previousIntroStep()
            // Gone on the first card: a hidden button would keep the keys, and
            // Return would go back instead of on.
            onVisibleChanged: if (!visible && activeFocus) step.forceActiveFocus()
        }
        CalmButton {
            objectName: "introForward"
            width: buttons.width - (back.visible ? back.width + buttons.spacing : 0)
            text: step.isLast ? FirstRunWords.letsBegin : FirstRunWords.next
            kind: Buttons.Kind.Primary
            anchors.verticalCenter: parent.verticalCenter
            onClicked: step.forward()
        }
    }
    CalmButton {
        objectName: "introSkip"
        visible: !step.isLast
        text: FirstRunWords.skip
        kind: Buttons.Kind.Quiet
        anchors.horizontalCenter: parent.horizontalCenter
        onClicked: AppModel.signIn.finishFirstRun()
    }
    Keys.onReturnPressed: step.forward()
    Keys.onEnterPressed: step.forward()
    Component.onCompleted: forceActiveFocus()
}
