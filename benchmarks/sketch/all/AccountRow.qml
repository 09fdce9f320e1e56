import QtQuick
import QtQuick.Controls.Basic

RowDelegate {
    id: row
    property string label
    property string value
    width: 480
    contentItem: Row {
        spacing: 12
        PlainLabel { text: row.label; width: 160 }
        MutedLabel { text: row.value }
    }
}
