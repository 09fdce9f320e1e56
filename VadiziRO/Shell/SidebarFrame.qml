import QtQuick
import VadiziRO

// What both sidebars share: the wordmark over a list that scrolls, with the
// groups after the caller's rows, and the update notice at the foot. A sidebar
// gives its rows (before the groups; `lastRows` after them, both as wide as
// the list's column, `rowWidth`) and what its foot has under the notice (`foot`).
Item {
    id: root
    default property alias rows: firstPart.data
    property alias lastRows: lastPart.data
    property alias foot: footPart.data
    readonly property real rowWidth: column.width - 20
    // True while the groups could only be made below the fold before the first
    // frame: the caller's rows already reach past the window's foot.
    property bool groupsWait: false
    Accessible.role: Accessible.List
    Accessible.name: ShellWords.sidebar

    // Tab down the rows scrolls the list to the row it reaches.
    FocusReveal {
        flickable: list
    }

    // While more rows follow below, the list's last points are drawn only
    // through the fade, so a row cut by the foot never reads as touching the
    // foot's words. The list keeps its whole height (and its scrolling); the
    // holder clips it above the fade. Hiding the list behind a layer of its
    // own instead left that layer stale on a change of appearance.
    Item {
        id: listArea
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footPart.top

        Item {
            width: parent.width
            height: Math.max(0, parent.height - footFade.height)
            clip: true
            Flickable {
                id: list
                objectName: "sidebarList"
                width: listArea.width
                height: listArea.height
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Column {
                    id: column
                    width: list.width
                    topPadding: 14
                    leftPadding: 10
                    rightPadding: 10
                    spacing: 2
                    Wordmark {
                        x: 10
                        bottomPadding: 6
                    }
                    Item { width: 1; height: 6 }
                    // An empty part has no height, so the list spaces it out.
                    Column {
                        id: firstPart
                        width: root.rowWidth
                        spacing: column.spacing
                    }
                    PageHost {
                        objectName: "groupsSection"
                        width: root.rowWidth
                        height: implicitHeight
                        // Made once groups are available: until then it shows nothing.
                        // Below the fold it waits for the first frame, so that frame is
                        // the same whenever the groups' token comes.
                        kind: AppModel.groups.available && !root.groupsWait ? AppNav.Page.GroupsSection : AppNav.Page.None
                    }
                    Column {
                        id: lastPart
                        width: root.rowWidth
                        spacing: column.spacing
                    }
                }
            }
        }
        TopFade {
            id: footFade
            objectName: "sidebarFootFade"
            // Only while rows follow below the foot: at the end the last row shows whole.
            visible: list.contentY + list.height < list.contentHeight - 1
            height: visible ? Math.round(20 * Calm.textScale) : 0
            y: parent.height - height
            width: parent.width
            source: list
            atFoot: true
        }
    }
    Column {
        id: footPart
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        PageHost {
            objectName: "updateChip"
            width: parent.width
            height: implicitHeight
            // Made only while an update is offered: it takes no room otherwise.
            kind: AppModel.account.updateShown ? AppNav.Page.UpdateChip : AppNav.Page.None
        }
    }
}
