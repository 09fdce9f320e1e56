import QtQuick
import VadiziRO

// A paused goal on the Wins sheet: its paused face, title and since when,
// with Open and Resume beside it (below it when the row is too narrow).
CalmCard {
    id: root
    objectName: "paused-" + goalId
    required property string goalId
    required property string title
    required property string pausedSince
    required property var helper
    required property bool facesOn
    signal openGoal()
    signal resumeGoal()
    readonly property bool wide: about.implicitWidth + buttons.implicitWidth + 20 <= width - 36

    Item {
        width: parent.width
        height: root.wide ? Math.max(about.height, buttons.height) : about.height + 10 + buttons.height
        Row {
            id: about
            spacing: 12
            anchors.verticalCenter: root.wide ? parent.verticalCenter : undefined
            PausedFace {
                anchors.verticalCenter: parent.verticalCenter
                size: 44
                shape: root.helper.shape || "pebble"
                colour: root.helper.colour || ""
                initial: root.helper.initial || ""
                name: root.helper.name || ""
                title: root.title
                facesOn: root.facesOn
                textScale: Calm.textScale
                cardColour: Calm.opaqueCard
                slateColour: Calm.slate
                pausedGreyColour: Calm.pausedGrey
                Accessible.ignored: true
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                CalmText {
                    width: Math.min(implicitWidth, root.width - 36 - 56)
                    text: root.title
                    font: Calm.font(Calm.Semibold, Calm.Body, 17, Calm.textScale)
                }
                CalmText {
                    text: root.pausedSince
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                    color: Calm.slate
                }
            }
        }
        Row {
            id: buttons
            spacing: 12
            anchors.right: root.wide ? parent.right : undefined
            anchors.verticalCenter: root.wide ? parent.verticalCenter : undefined
            y: root.wide ? 0 : about.height + 10
            CalmButton {
                objectName: root.objectName + "Open"
                kind: Buttons.Kind.Secondary
                text: GoalsWords.open
                onClicked: root.openGoal()
            }
            CalmButton {
                objectName: root.objectName + "Resume"
                kind: Buttons.Kind.Secondary
                text: GoalsWords.resume
                onClicked: root.resumeGoal()
            }
        }
    }
}
