import QtQuick
import QtQuick.Controls.Basic

Column {
    property string title: "Nothing here yet"
    property string detail
    spacing: 4
    TitleText { text: parent.title }
    MutedLabel { text: parent.detail; wrapMode: Text.Wrap; width: 400 }
}
