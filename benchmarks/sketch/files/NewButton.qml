import QtQuick
import QtQuick.Controls.Basic

ToolbarButton {
    text: "New"
}
