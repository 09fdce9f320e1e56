import QtQuick
import VadiziRO

// The first step: a greeting, what is about to happen, and the two ways on.
FirstRunFrame {
    id: step
    objectName: "welcomeStep"
    // True from the press of the start button until the step is replaced.
    property bool starting: false

    function start() {
        if (starting)
            return
        starting = true
        AppModel.signIn.startSeatSetup()
    }

    BreathingOrb {
        size: 72
        orbiting: false
        anchors.horizontalCenter: parent.horizontalCenter
    }
    CalmText {
        objectName: "welcomeTitle"
        width: parent.width
        text: AppModel.signIn.welcomeTitle
        readonly property font base: Calm.font(Calm.Light, Calm.LargeTitle, 36, Calm.textScale)
        font: Qt.font({ family: base.family, styleName: base.styleName, weight: base.weight,
                        pixelSize: base.pixelSize, letterSpacing: -1.26 })
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.Heading
    }
    FirstRunBody {
        objectName: "welcomeBody"
        text: FirstRunWords.letsSetUpYourOwn
    }
    // 8 pt of extra space above the start button.
    Item {
        width: parent.width
        height: startButton.height + 8
        CalmButton {
            id: startButton
            objectName: "startSetup"
            y: 8
            width: parent.width
            text: FirstRunWords.startMyAssistant
            kind: Buttons.Kind.Primary
            fullWidth: true
            minHeight: 56
            enabled: !step.starting
            onClicked: step.start()
        }
    }
    CalmButton {
        objectName: "useDifferentAccount"
        text: FirstRunWords.useADifferentAccount
        kind: Buttons.Kind.Quiet
        anchors.horizontalCenter: parent.horizontalCenter
        onClicked: AppModel.signIn.useDifferentAccount()
    }
    Keys.onReturnPressed: step.start()
    Keys.onEnterPressed: step.start()
    Component.onCompleted: forceActiveFocus()
}
