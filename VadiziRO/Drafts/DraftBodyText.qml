import QtQuick
import VadiziRO

// The draft's own text, plain, selectable and in its own direction; a long
// one is cut at 8 lines until "Show the whole email" (or "Show everything").
Column {
    id: root
    property string body
    property bool isLong: false
    property bool rightToLeft: false
    property string moreLabel
    property string title
    // The card's state: whether a long text is shown whole.
    property bool open: false
    signal toggle()
    width: parent ? parent.width : 300
    spacing: 6
    topPadding: 2
    visible: body.length > 0

    readonly property bool cut: isLong && !open
    Item {
        width: root.width
        height: root.cut ? Math.min(text.implicitHeight, Math.ceil(eightLines.lineSpacing) * 8) : text.implicitHeight
        clip: root.cut
        SelectableText {
            id: text
            objectName: "draftBody"
            width: parent.width
            text: root.body
            horizontalAlignment: root.rightToLeft ? TextEdit.AlignRight : TextEdit.AlignLeft
        }
        FontMetrics {
            id: eightLines
            font: Calm.body
        }
    }
    DraftButton {
        objectName: "showMoreButton"
        visible: root.isLong
        kind: Buttons.Kind.Quiet
        text: root.open ? DraftsWords.showLess : root.moreLabel
        accessibleName: text + ": " + root.title
        Accessible.description: root.open ? DraftsWords.expanded : DraftsWords.collapsed
        onClicked: root.toggle()
    }
}
