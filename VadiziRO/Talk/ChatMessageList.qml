import QtQuick
import VadiziRO

// The scrolling middle of the chat: a note on what is shown, the rows of the
// conversation, the person's messages on their way, the typing row or the
// reply being written, and Stop while a turn runs. It follows the newest
// item as the conversation grows.
ListView {
    id: list
    objectName: "messageList"
    readonly property var area: AppModel.conversation
    readonly property int queued: area.outgoing.length
    signal tappedEmpty()

    clip: true
    spacing: 10
    topMargin: 8
    bottomMargin: 8
    boundsBehavior: Flickable.StopAtBounds
    model: area.messages
    Accessible.role: Accessible.List
    Accessible.name: "Conversation"

    header: Column {
        width: list.width
        bottomPadding: note.visible || Calm.accessibilitySize ? list.spacing : 0
        // At the largest text sizes the title opens the list instead of standing above it.
        CalmText {
            objectName: "listTitle"
            visible: Calm.accessibilitySize
            x: 16
            width: parent.width - 32
            bottomPadding: 6
            text: list.area.title
            font: Calm.font(Calm.Light, Calm.Title, 24)
            Accessible.role: Accessible.Heading
        }
        CalmText {
            id: note
            objectName: "statusNote"
            visible: list.area.statusNote.length > 0
            x: 16
            topPadding: 6
            bottomPadding: 6
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            text: list.area.statusNote
            font: Calm.font(Calm.Regular, Calm.Footnote, 13)
            color: Calm.slate
        }
    }

    delegate: ChatRow {
        x: 16
        width: list.width - 32
        isLast: index === list.count - 1
        queueEmpty: list.queued === 0
    }

    footer: Column {
        x: 16
        width: list.width - 32
        topPadding: list.count > 0 ? list.spacing : 0
        spacing: 10
        Repeater {
            model: list.area.outgoing
            delegate: OutgoingRow {
                required property var modelData
                objectName: "outgoingRow_" + modelData.id
                width: parent.width
                entry: modelData
            }
        }
        TypingIndicator {
            hidden: list.area.hasPartial
            assistantName: list.area.assistantName
        }
        ChatBubble {
            objectName: "partialBubble"
            width: parent.width
            visible: list.area.hasPartial
            text: list.area.partialText
            time: list.area.partialLabel
            speaker: list.area.assistantName
            Accessible.description: list.area.assistantName + " is still writing this reply"
        }
        TurnStopRow {
            visible: list.area.turnRunning
            stopping: list.area.stopping
            canTalk: list.area.canAct
            queuedNote: list.area.turnQueuedNote
            onStop: list.area.stopTurn()
        }
    }

    // Every change of what is shown at the end brings the end into view; while
    // the end is in view, rows that grow (choices, file cards) keep it there.
    property bool followingEnd: true
    readonly property bool following: follow.running
    onMovementEnded: followingEnd = atYEnd
    onContentHeightChanged: if (followingEnd && !follow.running) Qt.callLater(list.toEnd, false)
    onHeightChanged: if (followingEnd) Qt.callLater(list.toEnd, false)

    function toEnd(animated) {
        followingEnd = true;
        const from = contentY;
        positionViewAtEnd();
        if (!animated || Calm.reduceMotion)
            return;
        const to = contentY;
        contentY = from;
        follow.to = to;
        follow.restart();
    }
    NumberAnimation {
        id: follow
        target: list
        property: "contentY"
        duration: 250
        easing.type: Easing.OutCubic
        // The end may have moved on while the list was on its way.
        onStopped: if (list.followingEnd) list.positionViewAtEnd()
    }
    Component.onCompleted: Qt.callLater(list.toEnd, false)
    onCountChanged: Qt.callLater(list.toEnd, true)
    onQueuedChanged: Qt.callLater(list.toEnd, true)
    // At the cap a new row leaves the count as it was: the last row tells.
    readonly property string lastKey: area.lastRowKey
    readonly property int partialLength: area.partialText.length
    onLastKeyChanged: Qt.callLater(list.toEnd, true)
    onPartialLengthChanged: Qt.callLater(list.toEnd, true)

    TapHandler {
        onTapped: list.tappedEmpty()
    }
}
