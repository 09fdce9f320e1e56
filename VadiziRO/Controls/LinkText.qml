import QtQuick
import VadiziRO

// Outside text whose http, https and mailto addresses are links. The only rich
// text in the module: LinkBuilder escapes every character of the outside text
// first and adds the links itself, and links open only through it.
Text {
    id: root
    objectName: "linkText"
    property string plainText
    text: LinkBuilder.styled(plainText)
    textFormat: Text.StyledText
    font: Calm.body
    color: Calm.ink
    linkColor: Calm.jadeText
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: plainText
    onLinkActivated: link => LinkBuilder.open(link)

    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
