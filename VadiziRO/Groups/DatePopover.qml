import QtQuick
import QtQuick.Templates as T
import VadiziRO

// Moving a task's due day, or removing it: a month calendar on the task's
// day (or today), "No date", Cancel and "Change date". It closes when the
// change went through and keeps the sentence when it did not.
MenuPopup {
    id: popover
    objectName: "datePopover"
    property string taskId
    property string dueDay
    property string day: ""
    property string note: ""
    readonly property GroupHelpersArea area: AppModel.groups.helpers
    // 300 wide, wider when the three buttons need it (each keeps its width).
    width: Math.max(300, buttonsWidth + leftPadding + rightPadding)
    // What the row of buttons needs, told by the row as it is laid out.
    property real buttonsWidth: 0
    // Templates give a popup no size of their own: its content's, padded.
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 16
    // Under its button where it fits, else above it; the window's edges hold
    // it in either way, so a low row's popover stays whole.
    margins: 8
    function place() {
        const button = parent
        const window = T.Overlay.overlay
        if (!button || !window)
            return
        const top = button.mapToItem(window, 0, 0).y
        const roomBelow = window.height - margins - (top + button.height)
        const roomAbove = top - margins
        // Where neither side holds it, the roomier one.
        const below = height <= roomBelow || (height > roomAbove && roomBelow >= roomAbove)
        y = below ? button.height : -height
        x = button.width - width
    }
    // It grows as its text is laid out, after it was first placed.
    onHeightChanged: if (visible) place()
    onWidthChanged: if (visible) place()

    onAboutToShow: {
        day = dueDay.length > 0 ? dueDay : area.today()
        note = ""
        const grid = days()
        if (grid) {
            grid.monthOffset = 0
            grid.anchorDay = day
            grid.selected = day
        }
        place()
    }
    // The calendar in the content, which names none of its parts (Qt 6.4
    // makes a popup's content at once when one of them has an id).
    function days(): TaskDayGrid {
        const parts = contentItem ? contentItem.children : []
        for (let i = 0; i < parts.length; ++i) {
            const grid = parts[i] as TaskDayGrid
            if (grid)
                return grid
        }
        return null
    }
    Connections {
        target: popover.area
        enabled: popover.opened
        function onDone(what, id, problem) {
            if (what !== GroupHelpersArea.Action.Redate || id !== popover.taskId)
                return
            if (problem.length === 0)
                popover.close()
            else
                popover.note = problem
        }
    }

    background: DialogSurface {}
    // Made in place (Qt 6.4): handed over from a property instead, the popup's content took clicks differently.
    contentItem: Column {
        spacing: 10
        Accessible.role: Accessible.Dialog
        Accessible.name: HelperWords.dueDate
        CalmText {
            text: HelperWords.dueDate
            wrapMode: Text.NoWrap
            font: Calm.subheadStrong
        }
        TaskDayGrid {
            objectName: "popoverDays"
            cell: (popover.availableWidth) / 7
            selected: popover.day
            onSelectedChanged: popover.day = selected
        }
        CalmText {
            objectName: "popoverNote"
            visible: popover.note.length > 0
            width: parent.width
            text: popover.note
            font: Calm.footnote
            color: Calm.alert
            Accessible.name: HelperWords.problem + text
        }
        Item {
            // "No date" at the start, Cancel and "Change date" at the end.
            readonly property Item start: children[0]
            readonly property Item end: children[1]
            width: parent.width
            height: end ? end.implicitHeight : 0
            implicitWidth: start && end ? start.implicitWidth + 8 + end.implicitWidth : 0
            onImplicitWidthChanged: popover.buttonsWidth = implicitWidth
            Component.onCompleted: popover.buttonsWidth = implicitWidth
            CalmButton {
                objectName: "popoverNoDate"
                kind: Buttons.Kind.Quiet
                text: HelperWords.noDateChoice
                anchors.verticalCenter: parent.verticalCenter
                onClicked: popover.area.redateTask(popover.taskId, "")
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                CalmButton {
                    objectName: "popoverCancel"
                    kind: Buttons.Kind.Quiet
                    text: HelperWords.cancel
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: popover.close()
                }
                CalmButton {
                    objectName: "popoverChange"
                    kind: Buttons.Kind.Primary
                    text: HelperWords.changeDate
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: popover.area.redateTask(popover.taskId, popover.day)
                }
            }
        }
    }
}
