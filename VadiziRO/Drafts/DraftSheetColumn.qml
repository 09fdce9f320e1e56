import QtQuick
import QtQuick.Controls.Basic as C
import VadiziRO

// The scrolling column of a sheet: 20 points of padding, 14 between its
// parts, a scroll bar that stays shown. Named, the column reports to the tap
// guard as a steady list, so taps on a card that just moved are held back.
Flickable {
    id: flick
    property string steadyName
    // What the scroll bar reads as: the sheet it scrolls.
    property string scrollName
    default property alias content: column.data
    property alias column: column
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    contentWidth: width
    contentHeight: column.implicitHeight + 40
    implicitHeight: contentHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    C.ScrollBar.vertical: C.ScrollBar {
        objectName: "sheetScrollBar"
        policy: C.ScrollBar.AsNeeded
        Accessible.name: flick.scrollName
    }
    // Brings the top of `item` into view when it lies above: a card that
    // turns into its one-line sending face has its line there.
    function showTopOf(item) {
        column.forceLayout()
        const top = item.mapToItem(flick.contentItem, 0, 0).y - 20
        if (top < contentY)
            contentY = Math.max(0, top)
    }
    // Lays the column out now and scrolls to its end, where a sheet's late sentence shows.
    function showEnd() {
        column.forceLayout()
        contentY = Math.max(0, contentHeight - height)
    }
    Column {
        id: column
        SteadyList.name: flick.steadyName
        SteadyList.context: 0
        x: 20
        y: 20
        width: flick.width - 40
        spacing: 14
    }
}
