import QtQuick
import QtQuick.Controls.Basic

CardSurface {
    property alias text: words.text
    width: words.implicitWidth + 32; height: 40
    color: "#2b2a27"
    PlainLabel { id: words; anchors.centerIn: parent; color: "#ffffff" }
}
