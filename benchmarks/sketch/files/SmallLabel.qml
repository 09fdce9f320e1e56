import QtQuick
import QtQuick.Controls.Basic

PlainLabel {
    font.pixelSize: 12
}
