import QtQuick
import VadiziRO

// Outside text whose http, https and mailto addresses are links; the text is
// escaped in C++ first and links open only through it.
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
