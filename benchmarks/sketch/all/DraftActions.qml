import QtQuick
import QtQuick.Controls.Basic

Row {
    signal approved
    signal declined
    spacing: 8
    CalmButton { text: "Approve"; onClicked: parent.approved() }
    CalmButton { text: "Not this"; flat: true; onClicked: parent.declined() }
}
