import QtQuick
import QtQuick.Controls.Basic

Dot {
    size: 28
    color: "#e6e1d6"
}
