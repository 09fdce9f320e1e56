import QtQuick
import QtQuick.Controls.Basic

Column {
    property var toasts: []
    spacing: 6
    Repeater {
        model: parent.toasts
        delegate: Toast { required property string modelData; text: modelData }
    }
}
