import QtQuick
import QtQuick.Controls.Basic

PlainLabel {
    color: "#77746c"
}
