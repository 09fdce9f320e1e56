import QtQuick
import QtQuick.Controls.Basic

PlainLabel {
    font.bold: true
}
