import QtQuick
import VadiziRO

// A sidebar row's count in a small capsule; "99+" from 100 on. Silent: the
// row's own name carries the count.
Rectangle {
    id: root
    objectName: "countBadge"
    property int count: 0
    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: Calm.card
    border.width: 1
    border.color: Calm.cardEdge
    Accessible.ignored: true

    CalmText {
        wrapMode: Text.NoWrap
        id: label
        objectName: "countBadgeText"
        anchors.centerIn: parent
        text: ShellNav.badgeText(root.count)
        textFormat: Text.PlainText
        font: Calm.eyebrow
        color: Calm.ink
    }
}
