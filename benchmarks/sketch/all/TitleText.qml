import QtQuick
import QtQuick.Controls.Basic

PlainLabel {
    font.pixelSize: 19
    font.weight: Font.DemiBold
}
