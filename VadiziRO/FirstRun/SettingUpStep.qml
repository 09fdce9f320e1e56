import QtQuick
import VadiziRO

// While the seat is set up: the orbiting orb, a status line that changes
// every few seconds (the service's stage text, or the built-in lines), a
// sweeping bar and a note on how long it takes.
FirstRunFrame {
    id: step
    objectName: "settingUpStep"
    // When the step came on screen: the clock of the status line.
    readonly property real shown: Date.now()
    property int tick: 0
    readonly property string line: {
        AppModel.signIn.seatStage // the line follows each new reply
        return AppModel.signIn.setupLine(tick)
    }

    Timer {
        interval: 2000
        repeat: true
        running: true
        onTriggered: step.tick = Math.floor(Math.max(0, Date.now() - step.shown) / 1000 * 0.5)
    }

    BreathingOrb {
        size: 88
        orbiting: true
        anchors.horizontalCenter: parent.horizontalCenter
    }
    FirstRunTitle {
        objectName: "settingUpTitle"
        text: FirstRunWords.settingUpTitle
    }
    Item {
        width: parent.width
        height: Math.max(28, statusLine.implicitHeight)
        CalmText {
            id: statusLine
            objectName: "setupLine"
            anchors.centerIn: parent
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: step.line + "..."
            font: Calm.font(Calm.Semibold, Calm.Body, 17, Calm.textScale)
            color: Calm.jadeText
            Accessible.name: step.line
            onTextChanged: if (!Calm.reduceMotion) fadeIn.restart()
            NumberAnimation on opacity {
                id: fadeIn
                running: false
                from: 0
                to: 1
                duration: 500
                easing.type: Easing.InOutQuad
            }
        }
    }
    ProgressSweep {
        width: Math.min(260, parent.width)
        anchors.horizontalCenter: parent.horizontalCenter
    }
    FirstRunBody {
        objectName: "settingUpNote"
        text: FirstRunWords.settingUpNote
        font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
    }
}
