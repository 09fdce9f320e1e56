import QtQuick
import VadiziRO

// The labelled text field of the group sheets: a title line over a rounded,
// card-coloured field. One line that scrolls sideways, or (vertical) a field
// that grows from minLines to maxLines, then scrolls. Text written in a
// right-to-left script lays the field out right to left.
// The text belongs to the caller: the field shows `text` and reports each
// edit through edited(text), so a binding on `text` is never broken.
// Inner items are named after the field: objectName + "Input" / "Prompt".
Column {
    id: root
    objectName: "calmTextField"
    property string title
    property string text
    property string prompt
    property bool vertical: false
    property int minLines: 1
    property int maxLines: 1
    property bool autofocus: false
    readonly property bool fieldFocus: vertical ? edit.activeFocus : input.activeFocus
    readonly property Item editor: vertical ? edit : input
    readonly property string shown: vertical ? edit.text : input.text
    readonly property bool rightToLeft: ChatStyle.rightToLeft(shown)
    // The person changed the text; the caller writes it to its model.
    signal edited(string text)
    // Return in a one-line field.
    signal accepted()

    function focusField() { editor.forceActiveFocus() }

    spacing: 6
    opacity: enabled ? 1 : 0.5
    Accessible.ignored: true

    Component.onCompleted: {
        editor.text = text;
        if (autofocus)
            focusField();
    }

    // The caller's text reaches the editor; edits go back through edited().
    onTextChanged: {
        if (root.shown !== text)
            editor.text = text;
    }

    CalmText {
        objectName: root.objectName + "Title"
        width: root.width
        text: root.title
        font: Calm.subheadStrong
        Accessible.ignored: true
    }

    Rectangle {
        id: box
        width: root.width
        height: (root.vertical ? flick.height : input.height) + 22
        radius: 14
        color: Calm.card
        border.width: 1
        border.color: Calm.cardEdge

        FontMetrics {
            id: metrics
            font: input.font
        }

        LineEdit {
            id: input
            objectName: root.objectName + "Input"
            visible: !root.vertical
            enabled: !root.vertical
            x: 14
            y: 11
            width: box.width - 28
            height: Math.ceil(metrics.height)
            clip: true
            font: Calm.body
            color: Calm.ink
            selectionColor: Calm.jade
            selectedTextColor: Calm.onFill
            horizontalAlignment: root.rightToLeft ? TextInput.AlignRight : TextInput.AlignLeft
            Accessible.name: root.title
            onTextEdited: if (!root.vertical) root.edited(text)
            onAccepted: root.accepted()
        }

        Flickable {
            id: flick
            visible: root.vertical
            x: 14
            y: 11
            width: box.width - 28
            // Whole lines of the one-line field's height, so both kinds line up.
            height: root.vertical ? Math.min(root.maxLines, Math.max(root.minLines, edit.lineCount))
                                    * input.height : 0
            contentWidth: width
            contentHeight: edit.contentHeight
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds

            WordsEdit {
                id: edit
                objectName: root.objectName + "Edit"
                enabled: root.vertical
                width: flick.width
                font: input.font
                color: Calm.ink
                selectionColor: Calm.jade
                selectedTextColor: Calm.onFill
                horizontalAlignment: root.rightToLeft ? TextEdit.AlignRight : TextEdit.AlignLeft
                Accessible.name: root.title
                // TextEdit has no textEdited: a change that is not the caller's is the person's.
                onTextChanged: if (root.vertical && text !== root.text) root.edited(text)
                onCursorRectangleChanged: {
                    if (cursorRectangle.y < flick.contentY)
                        flick.contentY = cursorRectangle.y;
                    else if (cursorRectangle.y + cursorRectangle.height > flick.contentY + flick.height)
                        flick.contentY = cursorRectangle.y + cursorRectangle.height - flick.height;
                }
            }
        }

        CalmText {
            objectName: root.objectName + "Prompt"
            visible: root.shown.length === 0
            x: 14
            y: 11
            width: box.width - 28
            text: root.prompt
            font: input.font
            color: Calm.slate
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
