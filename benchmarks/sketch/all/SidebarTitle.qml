import QtQuick
import QtQuick.Controls.Basic

TitleText {
    text: "Vezaru"
    Accessible.role: Accessible.Heading
}
