import QtQuick
import VadiziRO

// The header line of a YourDayRow: the event's time, its title and a chevron
// that turns over while the row is unfolded.
Item {
    id: root
    required property string eventId
    required property string timeLabel
    required property string summary
    required property bool expanded
    implicitHeight: title.implicitHeight
    CalmText {
        id: time
        objectName: "yourDayTime_" + root.eventId
        x: 14
        y: 12 + title.baselineOffset - baselineOffset
        width: Math.max(76, implicitWidth)
        text: root.timeLabel
        font: Calm.subheadStrong
        color: Calm.jadeText
        Accessible.ignored: true
    }
    CalmText {
        id: title
        objectName: "yourDayTitle_" + root.eventId
        x: time.x + time.width + 14
        y: 12
        width: parent.width - x - chevron.width - 28
        text: root.summary
        Accessible.ignored: true
    }
    CalmIcon {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 14
        y: 12 + (title.font.pixelSize * 1.2 - height) / 2
        symbol: "chevron.down"
        color: Calm.slate
        size: 12 * Calm.textScale
        rotation: root.expanded ? 180 : 0
        Behavior on rotation {
            enabled: !Calm.reduceMotion
            NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
        }
    }
}
