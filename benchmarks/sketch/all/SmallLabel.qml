import QtQuick
import QtQuick.Controls.Basic

PlainLabel {
    font.pixelSize: 15
    font.weight: Font.DemiBold
}
