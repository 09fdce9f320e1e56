import QtQuick
import VadiziRO

// A plain-text field that grows with its lines up to 170 points, then
// scrolls. Return sends; Shift+Return starts a new line.
Item {
    id: root
    objectName: "messageField"
    property alias text: edit.text
    property string placeholder
    property alias fieldFocus: edit.focus
    signal send()

    function forceFieldFocus() { edit.forceActiveFocus() }
    function caretToEnd() { edit.cursorPosition = edit.length }

    // An empty field is as tall as its placeholder, which wraps rather than
    // being cut at the largest text sizes.
    readonly property real shownHeight: Math.max(edit.implicitHeight, placeholderText.visible ? placeholderText.implicitHeight : 0)
    implicitHeight: Math.min(170, Math.max(22, shownHeight))
    Accessible.ignored: true

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: root.shownHeight
        clip: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        WordsEdit {
            id: edit
            objectName: "messageEdit"
            x: 5
            width: flick.width - 10
            font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
            color: Calm.ink
            selectionColor: Calm.jade
            selectedTextColor: Calm.onFill
            persistentSelection: false
            horizontalAlignment: ChatStyle.rightToLeft(text) ? TextEdit.AlignRight : TextEdit.AlignLeft
            Accessible.name: root.placeholder
            Keys.onPressed: event => {
                if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                    return;
                if (event.modifiers & Qt.ShiftModifier)
                    return;
                event.accepted = true;
                if (!event.isAutoRepeat)
                    root.send();
            }
            onCursorRectangleChanged: {
                if (cursorRectangle.y < flick.contentY)
                    flick.contentY = cursorRectangle.y;
                else if (cursorRectangle.y + cursorRectangle.height > flick.contentY + flick.height)
                    flick.contentY = cursorRectangle.y + cursorRectangle.height - flick.height;
            }

            CalmText {
                id: placeholderText
                objectName: "messagePlaceholder"
                visible: edit.text.length === 0
                width: edit.width
                text: root.placeholder
                font: edit.font
                color: Calm.slate
                wrapMode: Text.WordWrap
                Accessible.ignored: true
            }
        }
    }
}
