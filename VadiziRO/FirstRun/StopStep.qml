import QtQuick
import VadiziRO

// The failed, not-invited and waitlist steps: one layout, their texts from
// the area; the primary button starts setting up again, the quiet one goes
// back to sign-in.
FirstRunFrame {
    id: step
    objectName: "stopStep"
    // True from the press of the primary button until the step is replaced.
    property bool trying: false

    function retry() {
        if (trying)
            return
        trying = true
        AppModel.signIn.startSeatSetup()
    }

    BreathingOrb {
        size: 64
        orbiting: false
        anchors.horizontalCenter: parent.horizontalCenter
    }
    FirstRunTitle {
        objectName: "stopTitle"
        text: AppModel.signIn.stopTitle
    }
    FirstRunBody {
        objectName: "stopBody"
        text: AppModel.signIn.stopBody
    }
    CalmButton {
        objectName: "stopAction"
        text: AppModel.signIn.stopAction
        kind: Buttons.Kind.Primary
        fullWidth: true
        minHeight: 56
        enabled: !step.trying
        onClicked: step.retry()
    }
    CalmButton {
        objectName: "stopLeave"
        text: AppModel.signIn.stopLeave
        kind: Buttons.Kind.Quiet
        anchors.horizontalCenter: parent.horizontalCenter
        Accessible.description: AppModel.signIn.stopLeaveHint
        onClicked: AppModel.signIn.useDifferentAccount()
    }
    Keys.onReturnPressed: step.retry()
    Keys.onEnterPressed: step.retry()
    Component.onCompleted: forceActiveFocus()
}
