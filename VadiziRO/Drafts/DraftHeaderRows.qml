pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The draft's labelled rows (From, To, Subject, then the others): a two-column
// grid, or label above value at accessibility text sizes. Values can be
// selected and copied; everything is plain text.
Item {
    id: rows
    property var model: []
    readonly property bool stacked: Calm.accessibilitySize
    visible: model.length > 0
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
            model: rows.model
            delegate: Item {
                id: row
                required property var modelData
                required property int index
                objectName: "headerRow_" + modelData.label
                readonly property real labelImplicitWidth: label.implicitWidth
                width: column.width
                height: rows.stacked ? label.implicitHeight + value.implicitHeight
                                     : Math.max(label.implicitHeight, value.implicitHeight)
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.label + ", " + modelData.value
                CalmText {
                    id: label
                    text: row.modelData.label
                    textFormat: Text.PlainText
                    font: Calm.subhead
                    color: Calm.slate
                }
                SelectableText {
                    id: value
                    objectName: "headerValue_" + row.modelData.label
                    x: rows.stacked ? 0 : rows.labelWidth + 12
                    y: rows.stacked ? label.implicitHeight : 0
                    width: row.width - x
                    text: row.modelData.value
                    font: Calm.subheadStrong
                }
            }
        }
    }
}
