pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The draft's labelled rows (From, To, Subject, then the others): a two-column
// grid, or label above value at accessibility text sizes. Values can be
// selected and copied; everything is plain text.
Item {
    id: rows
    required property list<labelledLine> lines
    readonly property bool stacked: Calm.accessibilitySize
    visible: repeater.count > 0
    width: parent ? parent.width : 300
    implicitHeight: column.implicitHeight
    height: implicitHeight

    // The label column is as wide as its widest label.
    readonly property real labelWidth: {
        let widest = 0
        for (let i = 0; i < repeater.count; ++i) {
            const row = repeater.itemAt(i)
            if (row)
                widest = Math.max(widest, row.labelImplicitWidth)
        }
        return widest
    }

    Column {
        id: column
        width: parent.width
        spacing: rows.stacked ? 10 : 4
        Repeater {
            id: repeater
            model: rows.lines
            delegate: Item {
                id: row
                required property labelledLine modelData
                readonly property string label: modelData.label
                readonly property string value: modelData.value
                objectName: "headerRow_" + label
                readonly property real labelImplicitWidth: labelText.implicitWidth
                width: column.width
                height: rows.stacked ? labelText.implicitHeight + valueText.implicitHeight
                                     : Math.max(labelText.implicitHeight, valueText.implicitHeight)
                Accessible.role: Accessible.StaticText
                Accessible.name: label + ", " + value
                CalmText {
                    id: labelText
                    text: row.label
                    textFormat: Text.PlainText
                    font: Calm.subhead
                    color: Calm.slate
                    // The row reads label and value once, together.
                    Accessible.ignored: true
                }
                SelectableText {
                    id: valueText
                    objectName: "headerValue_" + row.label
                    x: rows.stacked ? 0 : rows.labelWidth + 12
                    y: rows.stacked ? labelText.implicitHeight : 0
                    width: row.width - x
                    text: row.value
                    font: Calm.subheadStrong
                    Accessible.ignored: true
                }
            }
        }
    }
}
