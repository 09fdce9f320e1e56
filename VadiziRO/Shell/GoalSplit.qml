import QtQuick
import VadiziRO

// One goal in the window. An open goal shows its summary beside its
// conversation once the window is 900 wide or more, else the whole page in one
// column; a goal that is not open goes to the goal destination. The split
// follows the window's width; the left column takes 0.46 of this page.
Item {
    id: root
    objectName: "goalSplit"
    property string goalId
    property real windowWidth: 0
    readonly property bool open: IdList.has(ShellNav.goalIds, root.goalId)
    readonly property bool wide: open && ShellNav.isWide(windowWidth)

    Row {
        objectName: "goalSplitWide"
        anchors.fill: parent
        visible: root.wide
        PageHost {
            objectName: "goalSummarySlot"
            width: Math.round(root.width * 0.46)
            height: parent.height
            kind: root.wide ? AppNav.Page.GoalSummary : AppNav.Page.None
            pageId: root.goalId
        }
        Rectangle {
            objectName: "goalDivider"
            width: 1
            height: parent.height
            color: Calm.divider
        }
        PageHost {
            objectName: "goalConversationSlot"
            width: root.width - Math.round(root.width * 0.46) - 1
            height: parent.height
            kind: root.wide ? AppNav.Page.GoalConversation : AppNav.Page.None
            pageId: root.goalId
        }
    }
    PageHost {
        objectName: "goalWhole"
        anchors.fill: parent
        visible: root.open && !root.wide
        kind: visible ? AppNav.Page.Goal : AppNav.Page.None
        pageId: root.goalId
    }
    PageHost {
        objectName: "goalDestinationSlot"
        anchors.fill: parent
        visible: !root.open
        kind: visible ? AppNav.Page.GoalDestination : AppNav.Page.None
        pageId: root.goalId
    }
}
