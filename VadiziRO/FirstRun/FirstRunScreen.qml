import QtQuick
import VadiziRO

// The first-run screen: exactly one step, the one for the model's stage. A
// change of step fades the new one in over 0.3 s; a change within one step
// (a new seat reply, a new intro card) keeps the same step.
Item {
    id: screen
    objectName: "firstRunScreen"
    anchors.fill: parent

    readonly property int stage: AppModel.signIn.stage
    function componentFor(stage) {
        switch (stage) {
        case SignInArea.Welcome: return welcome
        case SignInArea.SettingUp: return settingUp
        case SignInArea.Intro: return intro
        case SignInArea.SetupFailed:
        case SignInArea.NotInvited:
        case SignInArea.Waitlist: return stop
        default: return null
        }
    }
    // The stop steps share one component; a change between them is a new step.
    property int shownStage: -1
    Component.onCompleted: {
        shownStage = stage
        loader.sourceComponent = componentFor(stage)
    }
    onStageChanged: {
        if (stage === shownStage)
            return
        shownStage = stage
        loader.sourceComponent = null
        loader.sourceComponent = componentFor(stage)
        if (!Calm.reduceMotion)
            fade.restart()
    }

    Loader {
        id: loader
        objectName: "firstRunStep"
        anchors.fill: parent
        focus: true
        // Each step takes the keyboard as it comes, whatever had it before.
        onLoaded: {
            const step = loader.item as Item
            if (step)
                step.forceActiveFocus()
        }
        NumberAnimation on opacity {
            id: fade
            running: false
            from: 0
            to: 1
            duration: 300
            easing.type: Easing.InOutQuad
        }
    }

    Component { id: welcome; WelcomeStep {} }
    Component { id: settingUp; SettingUpStep {} }
    Component { id: intro; IntroStep {} }
    Component { id: stop; StopStep {} }
}
