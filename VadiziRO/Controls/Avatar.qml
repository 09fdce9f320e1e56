import QtQuick
import VadiziRO

// The round initial of the signed-in person; "O" when there is none.
Item {
    id: root
    objectName: "avatar"
    property string initial
    width: 40
    height: 40
    Accessible.role: Accessible.StaticText
    Accessible.name: letter.text

    SoftShadow {
        blur: 6
        radius: 20
        color: Qt.rgba(Calm.shadow.r, Calm.shadow.g, Calm.shadow.b, Calm.shadow.a * 0.25)
        x: -margin
        y: -margin + 2
        width: 40 + 2 * margin
        height: 40 + 2 * margin
    }
    Rectangle {
        anchors.fill: parent
        radius: 20
        color: Calm.card
        border.width: 1
        border.color: Calm.cardEdge
    }
    Text {
        id: letter
        objectName: "avatarLetter"
        anchors.centerIn: parent
        text: root.initial.length > 0 ? root.initial : "O"
        textFormat: Text.PlainText
        font: Calm.fontUpTo(Calm.Semibold, Calm.Subheadline, 15, Calm.XXLarge, Calm.textScale)
        color: Calm.ink
    }
}
