import QtQuick
import QtQuick.Controls.Basic

RowDelegate {
    property int day
    property bool today
    width: 36; height: 32
    contentItem: PlainLabel { text: parent.day; horizontalAlignment: Text.AlignHCenter; font.bold: parent.today }
}
