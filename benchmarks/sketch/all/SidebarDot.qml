import QtQuick
import QtQuick.Controls.Basic
import Sketch

SketchFace {
    width: 22
    height: 22
    color: "#e09a3a"
    letter: "A"
    anchors.verticalCenter: parent.verticalCenter
}
