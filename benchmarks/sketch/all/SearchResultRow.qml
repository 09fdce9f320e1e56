import QtQuick
import QtQuick.Controls.Basic

RowDelegate {
    id: row
    property string title
    property string kind
    width: 480
    contentItem: Column {
        PlainLabel { text: row.title }
        SmallLabel { text: row.kind; color: "#77746c" }
    }
}
