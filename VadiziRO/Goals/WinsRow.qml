import QtQuick
import VadiziRO

// One line that sums up the wins (the latest finished goal, or how many are
// done and paused) and opens the Wins sheet. Shows nothing without any.
MouseArea {
    id: root
    objectName: "winsRow"
    readonly property var line: wins.row
    visible: line.present || false
    implicitWidth: content.implicitWidth
    implicitHeight: visible ? Math.max(44, content.implicitHeight) : 0
    cursorShape: Qt.PointingHandCursor
    Accessible.role: Accessible.Button
    Accessible.name: line.label || ""
    Accessible.onPressAction: wins.openSheet()
    onClicked: wins.openSheet()

    WinsSheetData {
        id: wins
    }
    Row {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        DoneFace {
            visible: (root.line.goalId || "").length > 0
            anchors.verticalCenter: parent.verticalCenter
            size: 24
            shape: (root.line.helper || {}).shape || "pebble"
            colour: (root.line.helper || {}).colour || ""
            initial: (root.line.helper || {}).initial || ""
            name: (root.line.helper || {}).name || ""
            title: (root.line.helper || {}).goalTitle || ""
            facesOn: root.line.facesOn || false
            textScale: Calm.textScale
            cardColour: Calm.opaqueCard
            ringTrackColour: Calm.ringTrack
            Accessible.ignored: true
        }
        CalmText {
            objectName: "winsRowText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.line.text || ""
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            wrapMode: Text.NoWrap
            Accessible.ignored: true
        }
        CalmIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.right"
            color: Calm.slate
            size: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale).pixelSize
            Accessible.ignored: true
        }
    }
}
