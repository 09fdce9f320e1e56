import QtQuick
import VadiziRO

// One chat bubble of a goal's conversation: the person's at the trailing
// edge, the helper's at the leading edge, each with a 44-point inset on the
// other side; the time under it when given.
Item {
    id: root
    objectName: "goalBubble"
    property string text
    property bool fromClient: false
    property string time
    property string speaker
    readonly property real maxBubble: width - 44
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: speaker + ": " + text + (time.length > 0 ? ", " + time : "")

    Column {
        id: column
        spacing: 3
        anchors.right: root.fromClient ? parent.right : undefined
        anchors.left: root.fromClient ? undefined : parent.left
        Rectangle {
            anchors.right: root.fromClient ? parent.right : undefined
            width: Math.min(body.implicitWidth, root.maxBubble - 28) + 28
            height: body.implicitHeight + 20
            radius: 18
            color: root.fromClient ? Calm.jade : Calm.opaqueCard
            border.width: root.fromClient ? 0 : 1
            border.color: Calm.cardEdge
            CalmText {
                id: body
                x: 14
                y: 10
                width: Math.min(implicitWidth, root.maxBubble - 28)
                text: root.text
                color: root.fromClient ? Calm.onFill : Calm.ink
                Accessible.ignored: true
            }
        }
        CalmText {
            visible: root.time.length > 0
            anchors.right: root.fromClient ? parent.right : undefined
            text: root.time
            wrapMode: Text.NoWrap
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            color: Calm.slate
            Accessible.ignored: true
        }
    }
}
