import QtQuick
import QtQuick.Controls.Basic

Rectangle {
    radius: 12
    color: "#f3f1ec"
}
