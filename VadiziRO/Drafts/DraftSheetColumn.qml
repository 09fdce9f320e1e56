import QtQuick
import QtQuick.Controls as C
import VadiziRO

// The scrolling column of a sheet: 20 points of padding, 14 between its
// parts, a scroll bar that stays shown.
Flickable {
    id: flick
    default property alias content: column.data
    property alias column: column
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    contentWidth: width
    contentHeight: column.implicitHeight + 40
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    C.ScrollBar.vertical: C.ScrollBar { policy: C.ScrollBar.AsNeeded }
    Column {
        id: column
        x: 20
        y: 20
        width: flick.width - 40
        spacing: 14
    }
}
