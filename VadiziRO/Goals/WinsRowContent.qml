import QtQuick
import VadiziRO

// What a WinsRow shows: the latest finished goal's helper face, the line and
// a chevron.
Item {
    id: root
    required property WinsRowData summary
    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight
    Row {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 8
        DoneFace {
            id: face
            objectName: "winsRowFace"
            visible: root.summary.goalId.length > 0
            anchors.verticalCenter: parent.verticalCenter
            size: 24
            shape: root.summary.helperShape
            colour: root.summary.helperColour
            initial: root.summary.helperInitial
            name: root.summary.helperName
            title: root.summary.goalTitle
            facesOn: root.summary.facesOn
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
            text: root.summary.text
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
