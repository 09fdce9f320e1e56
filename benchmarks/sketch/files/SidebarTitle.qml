import QtQuick
import QtQuick.Controls.Basic

TitleText {
    text: "Vezaru"
}
