import QtQuick
import QtQuick.Controls.Basic

RowDelegate {
    id: row
    property string title
    property string day
    width: 500
    contentItem: Row {
        spacing: 8
        Dot { size: 10; color: row.highlighted ? "#1f7a6c" : "#e6e1d6"; anchors.verticalCenter: parent.verticalCenter }
        PlainLabel { text: row.title; width: 360; elide: Text.ElideRight }
        MutedLabel { text: row.day }
    }
}
