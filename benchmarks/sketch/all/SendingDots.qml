import QtQuick
import QtQuick.Controls.Basic

Row {
    property int phase
    spacing: 4
    Repeater {
        model: 3
        delegate: Dot { required property int index; size: 6; color: "#77746c"; opacity: index === parent.phase ? 1 : 0.4 }
    }
}
