import QtQuick
import QtQuick.Controls.Basic

MutedLabel {
    text: "From your assistant"
    font.pixelSize: 12
    font.weight: Font.DemiBold
}
