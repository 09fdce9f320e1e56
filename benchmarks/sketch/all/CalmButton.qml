import QtQuick
import QtQuick.Controls.Basic
import Sketch

Button {
    font.family: "Albert Sans"
    font.weight: Font.DemiBold
    font.pixelSize: 17
    Accessible.role: Accessible.Button
    Accessible.name: text

    SketchShadow { z: -1; anchors.fill: parent; anchors.margins: -8; radius: 4; blur: 8 }
}
