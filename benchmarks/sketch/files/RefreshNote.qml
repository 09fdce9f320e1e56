import QtQuick
import QtQuick.Controls.Basic

Row {
    property string when
    spacing: 6
    Dot { size: 6; color: "#c98a3a"; anchors.verticalCenter: parent.verticalCenter }
    MutedLabel { text: "Not refreshed since " + parent.when }
}
