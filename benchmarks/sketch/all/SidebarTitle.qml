import QtQuick
import QtQuick.Controls.Basic

TitleText {
    text: "Vezaru"
    font.pixelSize: 36
    font.weight: Font.Light
    Accessible.role: Accessible.Heading
}
