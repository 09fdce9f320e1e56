import QtQuick
import QtQuick.Controls.Basic

Row {
    property string title
    property string status
    spacing: 12
    GoalFace {}
    Column {
        TitleText { text: parent.parent.title }
        StatusWord { text: parent.parent.status }
    }
}
