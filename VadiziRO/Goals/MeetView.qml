pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// Meeting the helper proposed for a new goal: its face drawn in stages, who
// it is and what it knows (the words rise in after the face), Keep, and
// Try another. Everything comes from the new-goal sheet's model.
Column {
    id: root
    objectName: "meetView"
    required property NewGoalSheetData sheet
    readonly property newGoalMeet meet: sheet.meet
    readonly property goalHelperFace helper: sheet.helper
    readonly property string helperName: helper.name
    property bool copyShown: false
    property int pulses: 0
    spacing: 20

    // Each new helper draws from the start; the words come once.
    onHelperNameChanged: reveal()
    Component.onCompleted: reveal()
    function reveal() {
        if (Calm.reduceMotion || root.sheet.quick || root.copyShown) {
            wait.stop()
            root.copyShown = true
            return
        }
        wait.restart()
    }
    Timer {
        id: wait
        interval: 700
        onTriggered: root.copyShown = true
    }

    Item {
        width: parent.width
        height: 96 * 1.2
        Repeater {
            model: root.helperName.length > 0 ? [root.helperName] : []
            delegate: MeetDraw {
                objectName: "meetFace"
                anchors.centerIn: parent
                size: 96
                shape: root.helper.shape || "pebble"
                colour: root.helper.colour
                initial: root.helper.initial
                name: root.helper.name
                title: root.helper.goalTitle
                facesOn: root.sheet.facesOn
                textScale: Calm.textScale
                total: root.sheet.quick ? 0.4 : 1.1
                celebrationsOn: Celebrations.on()
                reduceMotion: Calm.reduceMotion
                inkColour: Calm.ink
                cardColour: Calm.opaqueCard
                cardEdgeColour: Calm.cardEdge
                Accessible.ignored: true
                onChiefPulse: root.pulses += 1
            }
        }
    }

    Column {
        objectName: "meetWords"
        width: parent.width
        spacing: 10
        opacity: root.copyShown ? 1 : 0
        transform: Translate { y: root.copyShown || Calm.reduceMotion ? 0 : 8 }
        Behavior on opacity {
            enabled: !Calm.reduceMotion && !root.sheet.quick
            NumberAnimation { duration: 300; easing.type: Easing.OutQuad }
        }

        CalmText {
            objectName: "meetTitle"
            width: parent.width
            text: root.meet.title
            font: Calm.font(Calm.Semibold, Calm.Title, 28, Calm.textScale)
            Accessible.role: Accessible.Heading
            Accessible.name: root.meet.setUpLine
        }
        CalmText {
            objectName: "meetGoal"
            width: parent.width
            text: root.meet.goalTitle
            font: Calm.font(Calm.Semibold, Calm.Headline, 17, Calm.textScale)
            Accessible.ignored: true
        }
        CalmText {
            objectName: "meetBody"
            width: parent.width
            text: root.meet.body
            font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
        }
        Row {
            objectName: "meetReason"
            visible: root.sheet.facesOn
            width: parent.width
            spacing: 8
            PulseOnce {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                trigger: root.pulses
                peak: 1.1
                ChiefMark {
                    size: 20
                    width: 20
                    height: 20
                    fillColour: Calm.chiefMarkFill
                    inkColour: Calm.chiefMarkInk
                    Accessible.ignored: true
                }
            }
            CalmText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 28
                text: root.meet.reasonLine
                font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                color: Calm.slate
            }
        }
    }
    CalmText {
        objectName: "meetExhausted"
        visible: text.length > 0
        width: parent.width
        text: root.meet.exhaustedLine
        font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
        color: Calm.slate
    }
    CalmText {
        objectName: "meetError"
        visible: root.sheet.error.length > 0
        width: parent.width
        text: root.sheet.error
        font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
        color: Calm.alert
    }
    CalmButton {
        objectName: "meetKeep"
        kind: Buttons.Kind.Primary
        fullWidth: true
        enabled: !root.sheet.keeping
        text: root.meet.keepLabel
        onClicked: root.sheet.keep()
    }
    CalmButton {
        objectName: "meetAnother"
        visible: root.meet.showTryAnother
        kind: Buttons.Kind.Tertiary
        fullWidth: true
        enabled: !root.sheet.keeping
        text: root.meet.tryAnother
        onClicked: root.sheet.tryAnother()
    }
}
