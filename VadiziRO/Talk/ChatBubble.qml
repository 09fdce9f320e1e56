import QtQuick
import VadiziRO

// One message: the person's on the trailing side on jade, the assistant's on
// the leading side on the card colour with a thin edge; the small line under
// it carries the time or the sending word. Read as one element.
Item {
    id: root
    objectName: "chatBubble"
    property string text
    property bool fromClient: false
    property string time
    property string speaker

    // The bubble never reaches across the whole list.
    readonly property real maxBubbleWidth: Math.max(80, width - 44)

    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: ChatStyle.spoken(speaker, text, time)

    Column {
        id: column
        spacing: 3
        width: parent.width
        Rectangle {
            id: bubble
            objectName: root.objectName + "Fill"
            anchors.right: root.fromClient ? parent.right : undefined
            width: words.width + 28
            height: words.implicitHeight + 20
            radius: 20
            color: root.fromClient ? Calm.jade : Calm.card
            border.width: root.fromClient ? 0 : 1
            border.color: Calm.cardEdge
            BubbleText {
                id: words
                objectName: root.objectName + "Text"
                x: 14
                y: 10
                width: Math.min(implicitWidth, root.maxBubbleWidth - 28)
                message: root.text
                color: root.fromClient ? Calm.onFill : Calm.ink
                linkColour: root.fromClient ? Calm.onFill : Calm.jadeText
                // On jade the selection takes the card colour so that it shows.
                selectionColor: root.fromClient ? Calm.opaqueCard : Calm.jade
                selectedTextColor: root.fromClient ? Calm.ink : Calm.onFill
                LayoutMirroring.enabled: ChatStyle.rightToLeft(root.text)
                horizontalAlignment: ChatStyle.rightToLeft(root.text) ? TextEdit.AlignRight : TextEdit.AlignLeft
            }
        }
        CalmText {
            objectName: root.objectName + "Time"
            visible: root.time.length > 0
            anchors.right: root.fromClient ? parent.right : undefined
            leftPadding: 6
            rightPadding: 6
            text: root.time
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            color: Calm.slate
            Accessible.ignored: true
        }
    }
}
