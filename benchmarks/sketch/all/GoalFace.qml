import QtQuick
import QtQuick.Controls.Basic
import Sketch

SketchFace {
    property real size: 28
    width: size
    height: size
    color: "#5b8def"
}
