import QtQuick
import QtQuick.Controls.Basic

PlainLabel {
    font.pixelSize: 20
    font.bold: true
}
