import QtQuick
import QtQuick.Controls.Basic

PlainLabel {
    font.weight: Font.DemiBold
    font.pixelSize: 16
    Accessible.ignored: true
}
