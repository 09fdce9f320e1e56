import QtQuick
import QtQuick.Controls.Basic

MutedLabel {
    text: "Working on it"
    font.pixelSize: 11
}
