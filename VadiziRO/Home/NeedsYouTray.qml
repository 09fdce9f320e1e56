pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// What needs the person, pinned above the conversation: a count, a summary
// and, unfolded, the items themselves; with four drafts or more the drafts
// are gone through one at a time instead.
Item {
    id: root
    objectName: "needsYouTray"
    readonly property var home: AppModel.home
    property bool open: false
    // The unfolded list's most height: 320 points, less on a short page (the
    // page sets it) so the conversation keeps its room.
    property real maxListHeight: 320
    // The list's height: all of it when it fits, else down to the lowest row
    // edge that fits, so no row stands cut at the tray's edge.
    function fitHeight(full, limit) {
        if (full <= limit)
            return full
        let best = goThroughHolder.height <= limit ? goThroughHolder.height : 0
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.itemAtIndex(i)
            const edge = row ? rows.y + row.y + row.height : limit + 1
            if (edge <= limit)
                best = Math.max(best, edge)
        }
        return best > 0 ? best : limit
    }
    visible: home.trayCount > 0
    implicitHeight: visible ? column.implicitHeight : 0
    height: implicitHeight

    // Opaque: the conversation scrolls under it.
    Rectangle {
        objectName: "needsYouTrayFill"
        anchors.fill: parent
        color: Calm.opaqueCard
    }
    Column {
        id: column
        x: 16
        width: root.width - 32

        ActionButton {
            id: header
            objectName: "needsYouHeader"
            width: parent.width
            implicitHeight: Math.max(44, implicitContentHeight + 8)
            Accessible.role: Accessible.Button
            Accessible.name: HomeWords.needsYou + ", " + root.home.traySummary
            Accessible.description: root.open ? HomeWords.expanded : HomeWords.collapsed
            onClicked: root.open = !root.open
            contentItem: NeedsYouTrayHeader {
                count: root.home.trayCount
                summary: root.home.traySummary
                open: root.open
            }
        }
        Flickable {
            objectName: "needsYouList"
            visible: root.open
            width: parent.width
            height: visible ? root.fitHeight(list.implicitHeight, root.maxListHeight) : 0
            contentHeight: list.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: list
                width: parent.width
                Item {
                    id: goThroughHolder
                    visible: root.home.trayGoThrough
                    width: list.width
                    height: visible ? goThrough.height + 16 : 0
                    CalmButton {
                        id: goThrough
                        objectName: "needsYouGoThrough"
                        y: 8
                        kind: Buttons.Kind.Primary
                        fullWidth: true
                        minHeight: 56
                        text: HomeWords.goThrough
                        onClicked: root.home.openWaiting()
                    }
                }
                ListView {
                    id: rows
                    width: list.width
                    height: contentHeight
                    interactive: false
                    model: root.home.tray
                    delegate: InPlaceRow {
                        width: list.width
                        place: "needsYou"
                        SteadyList.rowId: "chief-needs/" + itemId
                    }
                }
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Calm.divider
    }
}
