import QtQuick
import VadiziRO

// One line that sums up the wins (the latest finished goal with its helper's
// face, or how many are done and paused) and opens the Wins sheet. Takes no
// room without any.
ActionButton {
    id: root
    objectName: "winsRow"
    visible: line.present
    implicitWidth: content.implicitWidth
    implicitHeight: visible ? Math.max(44, content.implicitHeight) : 0
    Accessible.name: line.label
    onClicked: line.openSheet()

    WinsRowData {
        id: line
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    contentItem: Item { // qmllint disable deferred-property-id
        Row {
            id: content
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 8
            DoneFace {
                id: face
                objectName: "winsRowFace"
                visible: line.goalId.length > 0
                anchors.verticalCenter: parent.verticalCenter
                size: 24
                shape: line.helperShape
                colour: line.helperColour
                initial: line.helperInitial
                name: line.helperName
                title: line.goalTitle
                facesOn: line.facesOn
                textScale: Calm.textScale
                cardColour: Calm.opaqueCard
                ringTrackColour: Calm.ringTrack
                Accessible.ignored: true
            }
            CalmText {
                objectName: "winsRowText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, content.width - chevron.width - content.spacing
                                               - (face.visible ? face.width + content.spacing : 0))
                text: line.text
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                Accessible.ignored: true
            }
            CalmIcon {
                id: chevron
                anchors.verticalCenter: parent.verticalCenter
                symbol: "chevron.right"
                color: Calm.slate
                size: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale).pixelSize
                Accessible.ignored: true
            }
        }
    }
}
