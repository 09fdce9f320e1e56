import QtQuick
import QtQuick.Controls.Basic

RowDelegate {
    id: row
    property string title
    width: 800
    contentItem: Row {
        spacing: 10
        Dot { size: 12; color: "#1f7a6c"; anchors.verticalCenter: parent.verticalCenter }
        PlainLabel { text: row.title }
        MutedLabel { text: "done" }
    }
}
