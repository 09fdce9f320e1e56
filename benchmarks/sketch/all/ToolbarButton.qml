import QtQuick
import QtQuick.Controls.Basic

ToolButton {
    font.family: "Albert Sans"
    font.weight: Font.Medium
    font.pixelSize: 15
    Accessible.role: Accessible.Button
    Accessible.name: text
}
