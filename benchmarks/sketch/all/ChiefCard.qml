import QtQuick
import QtQuick.Controls.Basic
import Sketch

CardSurface {
    width: 800
    height: 150

    SketchShadow { z: -1; anchors.fill: parent; anchors.margins: -16; radius: 12; blur: 16 }
    ChiefCardBody {}
}
