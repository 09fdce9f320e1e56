import QtQuick
import VadiziRO

// A message's words in its bubble: the core's light Markdown as ChatStyle
// renders it (every character of the message escaped, links only for web and
// mail addresses, opened through LinkBuilder). The words can be selected, and
// copying them gives plain text.
TextEdit {
    id: root
    objectName: "bubbleText"
    // The message as written, Markdown marks included.
    property string message
    property color linkColour: Calm.jadeText
    // What the text is built from, and the words as they are read.
    readonly property string styled: ChatStyle.styled(message)
    readonly property string plainText: ChatStyle.plain(message)

    text: ChatStyle.rich(message, linkColour)
    textFormat: TextEdit.RichText
    readOnly: true
    selectByMouse: true
    persistentSelection: false
    wrapMode: TextEdit.Wrap
    font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
    color: Calm.ink
    selectionColor: Calm.jade
    selectedTextColor: Calm.onFill
    Accessible.ignored: true
    onLinkActivated: link => LinkBuilder.open(link)
    Keys.onPressed: event => {
        if (event.matches(StandardKey.Copy)) {
            ChatStyle.copy(root.selectedText);
            event.accepted = true;
        }
    }

    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.IBeamCursor
    }
}
