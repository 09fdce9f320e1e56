import QtQuick
import VadiziRO

// Finishing a goal as reached: the helper's face in a ring that completes, a
// short celebration, the plaque's engraving (which the person may change) and
// "Save and close". Nothing is sent before the save.
GoalSheetFrame {
    id: root
    objectName: "goalFinishSheet"
    property alias goalId: finish.goalId
    property alias via: finish.via
    // The goal is closed; the presenter lets the view go.
    signal finished()
    readonly property goalFinishGoal goal: finish.goal
    readonly property bool celebrating: finish.celebrates && Celebrations.on()
    // The hairlines burst once, after the pulse; never with reduce motion.
    property bool hairlinesStarted: false
    property int pulse: 0
    property int taps: 0
    title: ""

    GoalFinishData {
        id: finish
        area: AppModel.goalsArea
        objectName: "goalFinishData"
        onClosed: root.finished()
    }
    Component.onCompleted: {
        finish.appear()
        if (Calm.reduceMotion)
            ring.fill = 1
        else
            fillRing.start()
        if (finish.celebrates)
            celebration.start()
    }
    SequentialAnimation {
        id: fillRing
        PauseAnimation { duration: 300 }
        NumberAnimation { target: ring; property: "fill"; to: 1; duration: 700; easing.type: Easing.InOutQuad }
    }
    SequentialAnimation {
        id: celebration
        PauseAnimation { duration: 1000 }
        // Each value is read as its step comes.
        PropertyAction { target: root; property: "pulse"; value: root.pulse + 1 }
        PropertyAction { target: root; property: "taps"; value: root.taps + 1 }
        PauseAnimation { duration: 50 }
        PropertyAction { target: root; property: "hairlinesStarted"; value: true }
    }

    Column {
        width: parent.width
        spacing: 20

        Item {
            objectName: "finishRing"
            width: 150
            height: 150
            anchors.horizontalCenter: parent.horizontalCenter
            Accessible.ignored: true
            HapticPulsePlayer {
                objectName: "finishTaps"
                pattern: "rising"
                trigger: root.taps
            }
            Canvas {
                id: ring
                objectName: "finishArc"
                anchors.fill: parent
                property real fill: 0
                property color track: Calm.ringTrack
                property color arc: Calm.jade
                onFillChanged: requestPaint()
                onTrackChanged: requestPaint()
                onArcChanged: requestPaint()
                onPaint: {
                    const c = getContext("2d")
                    c.reset()
                    c.lineWidth = 6
                    c.lineCap = "butt"
                    c.strokeStyle = track
                    c.beginPath()
                    c.arc(width / 2, height / 2, width / 2 - 3, 0, 2 * Math.PI)
                    c.stroke()
                    if (fill <= 0)
                        return
                    c.lineCap = "round"
                    c.strokeStyle = arc
                    c.beginPath()
                    c.arc(width / 2, height / 2, width / 2 - 3, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * fill)
                    c.stroke()
                }
            }
            PulseOnce {
                anchors.centerIn: parent
                width: face.width
                height: face.height
                trigger: root.pulse
                peak: 1.06
                DoneFace {
                    id: face
                    objectName: "finishFace"
                    size: 96
                    shape: root.goal.helper.shape || "pebble"
                    colour: root.goal.helper.colour
                    initial: root.goal.helper.initial
                    name: root.goal.helper.name
                    title: root.goal.helper.goalTitle
                    facesOn: finish.facesOn
                    textScale: Calm.textScale
                    cardColour: Calm.opaqueCard
                    ringTrackColour: Calm.ringTrack
                }
            }
            FinishHairlines {
                anchors.centerIn: parent
                running: root.hairlinesStarted && root.celebrating && !Calm.reduceMotion
            }
        }
        CalmText {
            objectName: "finishTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.goal.doneTitle
            font: Calm.font(Calm.Semibold, Calm.Title, 28, Calm.textScale)
        }
        Row {
            objectName: "finishPlaqueLine"
            visible: !finish.editing
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            CalmText {
                objectName: "finishPlaque"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.width - 140)
                text: finish.plaqueText
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                color: Calm.slate
            }
            CalmButton {
                objectName: "finishChange"
                anchors.verticalCenter: parent.verticalCenter
                kind: Buttons.Kind.Quiet
                text: GoalsWords.change
                onClicked: {
                    finish.change()
                    engraving.forceActiveFocus()
                }
            }
        }
        Rectangle {
            visible: finish.editing
            width: parent.width
            height: engraving.implicitHeight + 24
            radius: 14
            color: Calm.card
            LineEdit {
                id: engraving
                objectName: "finishEngraving"
                x: 12
                y: 12
                width: parent.width - 24
                clip: true
                font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                color: Calm.ink
                text: finish.engraving
                onTextChanged: finish.engraving = text
                Accessible.name: GoalsWords.onThePlaque
                CalmText {
                    wrapMode: Text.NoWrap
                    visible: engraving.text.length === 0
                    text: GoalsWords.onThePlaque
                    textFormat: Text.PlainText
                    font: engraving.font
                    color: Calm.slate
                }
            }
        }
        CalmText {
            objectName: "finishEngravingNote"
            visible: text.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: finish.engravingNote
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: finish.canSave ? Calm.slate : Calm.alert
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            ChiefMark {
                anchors.verticalCenter: parent.verticalCenter
                size: 20
                width: 20
                height: 20
                fillColour: Calm.chiefMarkFill
                inkColour: Calm.chiefMarkInk
                Accessible.ignored: true
            }
            CalmText {
                objectName: "finishWellRun"
                anchors.verticalCenter: parent.verticalCenter
                text: finish.wellRun
                font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                wrapMode: Text.NoWrap
            }
        }
        CalmText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: finish.movesToWins
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
        }
        CalmText {
            objectName: "finishNote"
            visible: finish.note.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: finish.note
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.alert
        }
        BusyButton {
            objectName: "finishSave"
            kind: Buttons.Kind.Primary
            fullWidth: true
            enabled: finish.canSave
            busy: finish.saving
            title: GoalsWords.saveAndClose
            onClicked: finish.save()
        }
    }
}
