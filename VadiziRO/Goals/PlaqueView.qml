import QtQuick
import VadiziRO

// One finished goal standing on a Wins shelf. The front shows the helper's
// face, the title, the day, who ran it and the engraving; a tap turns it over
// to the steps and days and a way to the goal's page. A plaque new since the
// last look is set down: lifted and a little smaller, then it settles.
Item {
    id: root
    objectName: "plaque-" + goalId
    required property string goalId
    required property string title
    required property string dayText
    required property string withLine
    required property string engraving
    required property string stepCount
    required property string spokenLabel
    required property var helper
    required property bool facesOn
    property bool setDown: false
    property bool landed: false
    // 0, 180, 360 ... (0 and 180 with reduce motion).
    property int angle: 0
    property real turning: angle
    readonly property real shownAngle: Calm.reduceMotion ? 0 : turning
    readonly property bool backShown: {
        const a = (Calm.reduceMotion ? angle : turning) % 360
        return a >= 90 && a < 270
    }
    readonly property bool lifted: setDown && !landed
    signal open()

    width: Calm.accessibilitySize ? (parent ? parent.width : 174) : 174
    height: Calm.accessibilitySize ? Math.max(190, Math.max(front.implicitHeight, back.implicitHeight)) + 24 : 214
    opacity: lifted && Calm.reduceMotion ? 0 : 1
    Behavior on turning {
        NumberAnimation { duration: 450; easing.type: Easing.InOutQuad }
    }
    Behavior on opacity {
        NumberAnimation { duration: 250; easing.type: Easing.OutQuad }
    }

    Accessible.role: Accessible.Button
    Accessible.name: spokenLabel
    Accessible.onPressAction: turn()
    // On the keyboard too: a stop of the Tab chain that Space or Return turns.
    activeFocusOnTab: true
    Keys.onSpacePressed: turn()
    Keys.onReturnPressed: turn()
    Keys.onEnterPressed: turn()
    FocusRing {
        shown: root.activeFocus
        cornerRadius: 18
    }

    function turn() {
        if (Calm.reduceMotion)
            angle = backShown ? 0 : 180
        else
            angle += 180
    }
    function land() {
        if (setDown && !landed)
            landed = true
    }
    onSetDownChanged: land()
    Component.onCompleted: Later.call(root, root.land)

    Item {
        id: body
        anchors.fill: parent
        transform: [
            Rotation {
                origin.x: body.width / 2
                origin.y: body.height / 2
                axis { x: 0; y: 1; z: 0 }
                angle: root.shownAngle
            },
            Translate {
                y: root.lifted && !Calm.reduceMotion ? -8 : 0
                Behavior on y {
                    NumberAnimation { duration: 350; easing.type: Easing.OutBack; easing.overshoot: 0.6 }
                }
            },
            Scale {
                origin.x: body.width / 2
                origin.y: body.height / 2
                xScale: root.lifted && !Calm.reduceMotion ? 0.96 : 1
                yScale: xScale
                Behavior on xScale {
                    NumberAnimation { duration: 350; easing.type: Easing.OutBack; easing.overshoot: 0.6 }
                }
            }
        ]
        CardSurface {
            anchors.fill: parent
            radius: 18
        }
        MouseArea {
            objectName: root.objectName + "Tap"
            anchors.fill: parent
            onClicked: root.turn()
        }
        Column {
            id: front
            objectName: root.objectName + "Front"
            visible: !root.backShown
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Accessible.ignored: true
            DoneFace {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 56
                shape: root.helper.shape || "pebble"
                colour: root.helper.colour || ""
                initial: root.helper.initial || ""
                name: root.helper.name || ""
                title: root.title
                facesOn: root.facesOn
                textScale: Calm.textScale
                cardColour: Calm.opaqueCard
                ringTrackColour: Calm.ringTrack
                Accessible.ignored: true
            }
            CalmText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.title
                font: Calm.font(Calm.Semibold, Calm.Body, 17, Calm.textScale)
                maximumLineCount: Calm.accessibilitySize ? 20 : 2
                elide: Text.ElideRight
            }
            CalmText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.dayText
                font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                color: Calm.slate
            }
            CalmText {
                visible: root.withLine.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.withLine
                font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                color: Calm.slate
            }
            CalmText {
                objectName: root.objectName + "Engraving"
                visible: root.engraving.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.engraving
                font.family: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale).family
                font.pixelSize: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale).pixelSize
                font.capitalization: Font.SmallCaps
            }
        }
        Column {
            id: back
            objectName: root.objectName + "Back"
            visible: root.backShown
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            // Drawn turned back so that it reads right when the plaque has turned.
            transform: Rotation {
                origin.x: back.width / 2
                origin.y: back.height / 2
                axis { x: 0; y: 1; z: 0 }
                angle: Calm.reduceMotion ? 0 : 180
            }
            CalmText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.stepCount
                font: Calm.font(Calm.Semibold, Calm.Body, 17, Calm.textScale)
            }
            CalmButton {
                objectName: root.objectName + "Open"
                width: parent.width
                kind: Buttons.Kind.Secondary
                fullWidth: true
                leftPadding: 10
                font: Calm.font(Calm.Semibold, Calm.Subheadline, 15, Calm.textScale)
                text: GoalsWords.seeThePlanAndMessages
                onClicked: root.open()
            }
            CalmText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: GoalsWords.tapToTurnBack
                font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                color: Calm.slate
            }
        }
    }
}
