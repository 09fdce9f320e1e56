import QtQuick
import VadiziRO

// The header of the NeedsYouTray: the count in a jade disc, "Needs you" over
// the summary, and a chevron that says whether the tray is unfolded.
Item {
    id: root
    required property string count
    required property string summary
    required property bool open
    implicitHeight: headerRow.implicitHeight
    Row {
        id: headerRow
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 10
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(26, badge.implicitWidth + 8)
            height: width
            radius: width / 2
            color: Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.18)
            CalmText {
                id: badge
                objectName: "needsYouCount"
                anchors.centerIn: parent
                text: root.count
                font: Calm.subheadStrong
                color: Calm.jadeText
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: headerRow.width - 26 - chevron.width - 28
            spacing: 1
            CalmText {
                width: parent.width
                text: HomeWords.needsYou
                Accessible.ignored: true
            }
            CalmText {
                objectName: "needsYouSummary"
                width: parent.width
                text: root.summary
                font: Calm.footnote
                color: Calm.slate
                Accessible.ignored: true
            }
        }
        CalmIcon {
            id: chevron
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.open ? "chevron.up" : "chevron.down"
            color: Calm.slate
            size: Calm.subhead.pixelSize
        }
    }
}
