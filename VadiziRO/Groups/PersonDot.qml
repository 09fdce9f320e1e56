import QtQuick
import VadiziRO

// A person's initials on a round mist badge; the same colours for everyone.
// Decoration: the row that holds it carries the person's name.
Rectangle {
    id: root
    objectName: "personDot"
    property string name
    property real size: 32
    width: size
    height: size
    radius: size / 2
    color: Calm.mist
    border.width: 1
    border.color: Calm.cardEdge
    Accessible.ignored: true

    CalmText {
        objectName: "personDotInitials"
        anchors.centerIn: parent
        text: GroupWords.initials(root.name)
        wrapMode: Text.NoWrap
        font: Calm.font(Calm.Semibold, Calm.Caption, 0.4 * root.size, Calm.textScale)
    }
}
