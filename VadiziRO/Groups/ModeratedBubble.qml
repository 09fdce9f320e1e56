import QtQuick
import VadiziRO

// A chat row with what a member may do about it: a menu (right click or
// press and hold) to report the message, block its author or remove it, as
// the model allows for the line; the report sheet; the block question; and
// a note under the row with how the last of these ended. A line of someone
// the person blocked shows only a quiet placeholder.
Column {
    id: root
    objectName: "moderatedBubble"
    property var row: ({})
    property string note
    // The note tells why a change was refused (alert) rather than how it went.
    property bool noteIsProblem: false
    // The change this row started and still waits for: Report, Block or RemoveLine.
    property int waiting: GroupsModel.Action.None
    readonly property bool hidden: row.hidden === true
    readonly property bool lineHasKeyboard: bubble.activeFocus
    // The line is the chat's one Tab stop; it tells the chat when it took the keyboard.
    property bool tabStop: false
    signal tookKeyboard()
    readonly property var menuEntries: {
        const entries = []
        if (row.canReport)
            entries.push({ key: "report", label: GroupWords.report + "...", destructive: false, act: () => report.open() })
        if (row.canBlock)
            entries.push({ key: "block", label: GroupWords.blockPerson + "...", destructive: true,
                           act: () => blockConfirm.open() })
        if (row.canRemove)
            entries.push({ key: "remove", label: GroupWords.removeMessage, destructive: true,
                           act: () => root.removeLine() })
        return entries
    }

    function removeLine() {
        root.waiting = GroupsModel.Action.RemoveLine
        AppModel.groups.removeLine(root.row.lineId)
    }

    function openMenu() {
        if (!root.hidden && root.menuEntries.length > 0)
            menu.open()
    }

    CalmText {
        objectName: "blockedPlaceholder"
        visible: root.hidden
        width: parent.width
        leftPadding: 38
        topPadding: 2
        bottomPadding: 2
        text: GroupWords.blockedMessage
        font: Calm.footnote
        color: Calm.slate
    }

    GroupBubble {
        id: bubble
        visible: !root.hidden
        width: parent.width
        row: root.row
        onRetry: AppModel.groups.retryMessage(root.row.lineId)
        onDiscard: AppModel.groups.discardMessage(root.row.lineId)
        // It opens its menu when pressed: a row of the list, not plain words.
        Accessible.role: Accessible.ListItem
        Accessible.onPressAction: root.openMenu()
        // The chat's line with the keyboard (the list moves it with the
        // arrows): Return, Space or the menu key open its menu.
        focus: true
        activeFocusOnTab: root.tabStop && visible
        onActiveFocusChanged: if (activeFocus) root.tookKeyboard()
        Keys.onReturnPressed: root.openMenu()
        Keys.onEnterPressed: root.openMenu()
        Keys.onSpacePressed: root.openMenu()
        Keys.onMenuPressed: root.openMenu()
        Keys.onPressed: event => {
            if (event.key === Qt.Key_F10 && event.modifiers === Qt.ShiftModifier) {
                event.accepted = true
                root.openMenu()
            }
        }
        FocusRing {
            shown: bubble.activeFocus
        }

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: root.openMenu()
        }
        TapHandler {
            acceptedButtons: Qt.LeftButton
            onLongPressed: root.openMenu()
        }
        EntryMenu {
            id: menu
            objectName: "bubbleMenu"
            y: bubble.height
            x: root.row.isMine ? bubble.width - implicitWidth : 38
            entries: root.menuEntries
        }
    }

    CalmText {
        objectName: "moderationNote"
        visible: root.note.length > 0
        width: parent.width
        leftPadding: 38
        rightPadding: 38
        horizontalAlignment: root.row.isMine ? Text.AlignRight : Text.AlignLeft
        text: root.note
        font: Calm.footnote
        color: root.noteIsProblem ? Calm.alert : Calm.slate
    }

    ReportSheet {
        id: report
        onSend: reason => {
            report.close()
            root.waiting = GroupsModel.Action.Report
            AppModel.groups.reportLine(root.row.lineId, reason)
        }
    }
    GroupConfirm {
        id: blockConfirm
        objectName: "blockConfirm"
        title: GroupWords.blockTitle(root.row.authorName || "")
        message: GroupWords.blockBody
        action: GroupWords.blockPerson
        onConfirmed: {
            root.waiting = GroupsModel.Action.Block
            AppModel.groups.blockAuthor(root.row.lineId)
        }
    }

    // Each change ends in the model's `done`; this row shows only its own.
    Connections {
        target: AppModel.groups
        enabled: root.waiting !== GroupsModel.Action.None
        function onDone(what, id, problem) {
            if (what !== root.waiting)
                return
            const mine = what === GroupsModel.Action.Block ? id === root.blockedAuthor : id === root.row.lineId
            if (!mine)
                return
            root.waiting = GroupsModel.Action.None
            root.noteIsProblem = problem.length > 0
            if (what === GroupsModel.Action.Report)
                root.note = problem.length > 0 ? problem : GroupWords.reportThanks
            else if (what === GroupsModel.Action.Block)
                root.note = problem.length > 0 ? problem : GroupWords.youBlocked(root.blockedName)
            else
                root.note = problem
        }
    }
    // The author as the block started: the placeholder has no name left.
    property string blockedAuthor
    property string blockedName
    onWaitingChanged: if (waiting === GroupsModel.Action.Block) {
        blockedAuthor = row.authorId || ""
        blockedName = row.authorName || ""
    }
}
