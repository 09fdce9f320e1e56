import QtQuick
import QtQuick.Controls.Basic

SmallLabel {
    text: "Due Friday"
    color: "#77746c"
    font.pixelSize: 14
    font.weight: Font.Normal
    Accessible.ignored: true
}
