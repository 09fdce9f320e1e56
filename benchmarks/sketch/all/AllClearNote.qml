import QtQuick
import QtQuick.Controls.Basic

CardSurface {
    width: 800; height: 80
    Row {
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        GoalFace { color: "#1f7a6c" }
        EmptyNote { title: "All clear"; detail: "Nothing waits for you" }
    }
}
