import QtQuick
import VadiziRO

// The scrolling middle of the chat: a note on what is shown, the rows of the
// conversation, the person's messages on their way, the typing row or the
// reply being written, and Stop while a turn runs. It follows the newest
// item as the conversation grows. On the assistant's page (`topView` given)
// its header scrolls as the first item and only the newest 20 rows show until
// the person opens the earlier ones.
ListView {
    id: list
    objectName: "messageList"
    readonly property var area: AppModel.conversation
    readonly property int queued: area.outgoing.count
    property Component topView: null
    readonly property bool topForm: topView !== null
    // How far down the list's top edge is faded out.
    property real fadedEdge: 0
    // How far up its bottom edge is: the end stands whole above it.
    property real fadedFoot: 0
    // The header's slot for the first greeting, while the header is there.
    property Loader greetingSlot: null
    signal tappedEmpty()

    clip: true
    spacing: 10
    topMargin: 8
    bottomMargin: 8 + fadedFoot
    boundsBehavior: Flickable.StopAtBounds
    model: EarlierRows {
        id: shown
        objectName: "shownRows"
        rows: list.area.messages
        keep: list.topForm ? 20 : 0
    }
    // Tab goes through the header, the rows and the footer as they stand.
    ReadingOrder {
        view: list
    }
    // One Tab stop for the rows, the current one: the newest while the
    // keyboard is elsewhere (the list always makes its current row, so the
    // stop is there however far the person scrolled). Up and Down go along
    // the rows, each read out as it takes the keyboard; gone from the list,
    // the keyboard comes back to the newest.
    keyNavigationEnabled: true
    // The view stays where it is put; the keyboard's row is brought into
    // view as any control is (FocusReveal).
    highlightFollowsCurrentItem: false
    function restOnNewest() {
        if (!activeFocus)
            currentIndex = count - 1;
    }
    onActiveFocusChanged: restOnNewest()
    // The list is a focus scope, and Qt says an element is focused while
    // anything in it is: named here, a screen reader would hear the focus on
    // the list, not on the control Tab reached. Its holder is named instead.

    // Unbound file (Qt 6.4's ListView cannot make a bound header): ids outside stay unqualified here.
    // qmllint disable unqualified
    header: Column {
        Binding { target: list; property: "greetingSlot"; value: greeting }
        width: list.width
        bottomPadding: top.active || title.visible || earlier.visible || note.visible || greeting.active
                       ? list.spacing : 0
        // The assistant's page header scrolls with the conversation.
        Loader {
            id: top
            objectName: "listTop"
            active: list.topForm
            x: 16
            width: parent.width - 32
            sourceComponent: list.topView
        }
        // At the largest text sizes the title opens the list instead of standing above it.
        CalmText {
            id: title
            objectName: "listTitle"
            visible: !list.topForm && Calm.accessibilitySize
            x: 16
            width: parent.width - 32
            bottomPadding: 6
            text: list.area.title
            font: Calm.font(Calm.Light, Calm.Title, 24, Calm.textScale)
            Accessible.role: Accessible.Heading
        }
        Item {
            visible: earlier.visible
            width: parent.width
            height: visible ? earlier.height : 0
            CalmButton {
                id: earlier
                objectName: "earlierButton"
                visible: list.topForm && (shown.hasEarlier || shown.showEarlier)
                anchors.horizontalCenter: parent.horizontalCenter
                kind: Buttons.Kind.Quiet
                text: shown.showEarlier ? TalkWords.hideEarlier : TalkWords.earlier
                Accessible.description: shown.showEarlier ? TalkWords.expanded : TalkWords.collapsed
                onClicked: shown.toggleEarlier()
            }
        }
        CalmText {
            id: note
            objectName: "statusNote"
            // The note counts the rows this list shows; the area's change is read so that it is kept.
            readonly property string words: list.area.statusNote.length >= 0 ? list.area.statusNoteFor(shown.count) : ""
            visible: words.length > 0
            x: 16
            topPadding: 6
            bottomPadding: 6
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            text: words
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            color: Calm.slate
        }
        // The assistant's first greeting after the first run, until a choice is picked.
        Loader {
            id: greeting
            objectName: "greetingSlot"
            active: AppModel.signIn.firstGreetingPending
            visible: active
            x: 16
            width: parent.width - 32
            sourceComponent: FirstGreetingCard {}
        }
    }

    delegate: ChatRow {
        x: 16
        width: list.width - 32
        isLast: index === list.count - 1
        queueEmpty: list.queued === 0
        focus: ListView.isCurrentItem
        tabStop: ListView.isCurrentItem
        onTookKeyboard: list.currentIndex = index
    }

    footer: Column {
        x: 16
        width: list.width - 32
        topPadding: list.count > 0 ? list.spacing : 0
        spacing: 10
        Repeater {
            model: list.area.outgoing
            // A failed message removed from the keyboard: it goes on to the next one's Try again.
            onItemRemoved: (index, item) => LeavingRow.passFocus(item)
            delegate: OutgoingRow {
                objectName: "outgoingRow_" + messageId
                width: parent.width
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
            Accessible.description: TalkWords.stillWritingNamed.arg(list.area.assistantName)
        }
        TurnStopRow {
            visible: list.area.turnRunning
            stopping: list.area.stopping
            canTalk: list.area.canAct
            queuedNote: list.area.turnQueuedNote
            onStop: list.area.stopTurn()
        }
    }
    // qmllint enable unqualified

    // Every change of what is shown at the end brings the end into view; while
    // the end is in view, rows that grow (choices, file cards) keep it there.
    // While the first greeting waits for its answer, the chat opens with the
    // card in view instead, until the conversation moves or the person scrolls.
    property bool followingEnd: true
    property bool greetingFirst: false
    property bool opened: false
    property bool rowsSeen: false
    readonly property bool following: follow.running
    onMovementStarted: greetingFirst = false
    onMovementEnded: followingEnd = atYEnd
    onContentHeightChanged: if (followingEnd && !follow.running) Later.call(list, list.toEnd, false)
    onHeightChanged: if (followingEnd) Later.call(list, list.toEnd, false)

    function toEnd(animated) {
        followingEnd = true;
        if (greetingFirst && toGreeting())
            return;
        const from = contentY;
        toBottom();
        if (!animated || Calm.reduceMotion)
            return;
        const to = contentY;
        contentY = from;
        follow.to = to;
        follow.restart();
    }
    // The very end, its bottom margin included: placing the last item at the
    // end (which also lays out the rows there) leaves that margin out.
    function toBottom() {
        positionViewAtEnd();
        contentY = Math.max(originY - topMargin, originY + contentHeight + bottomMargin - height);
    }
    // The card's top just below the faded edge, or as near as the list goes.
    function toGreeting() {
        const slot = list.greetingSlot;
        if (!slot || !slot.item)
            return false;
        follow.stop();
        const top = slot.mapToItem(contentItem, 0, 0).y - fadedEdge;
        const highest = originY - topMargin;
        const lowest = Math.max(highest, originY + contentHeight + bottomMargin - height);
        contentY = Math.min(Math.max(top, highest), lowest);
        return true;
    }
    function open() {
        opened = true;
        rowsSeen = count > 0;
        greetingFirst = AppModel.signIn.firstGreetingPending;
        toEnd(false);
    }
    // The conversation moved: its end comes into view. The first rows to
    // arrive are no move: they are placed as on opening.
    function grown() {
        if (!opened)
            return;
        const first = !rowsSeen && count > 0;
        rowsSeen = rowsSeen || count > 0;
        // While the greeting waits for its answer it stays where the person
        // looks; their answer, or their own scrolling, ends that.
        if (!first && !AppModel.signIn.firstGreetingPending)
            greetingFirst = false;
        toEnd(!first);
    }
    Connections {
        target: AppModel.signIn
        function onFirstGreetingPendingChanged() {
            list.greetingFirst = AppModel.signIn.firstGreetingPending;
            Later.call(list, list.toEnd, false);
        }
    }
    NumberAnimation {
        id: follow
        target: list
        property: "contentY"
        duration: 250
        easing.type: Easing.OutCubic
        // The end may have moved on while the list was on its way.
        onStopped: if (list.followingEnd && !list.greetingFirst) list.toBottom()
    }
    Component.onCompleted: {
        restOnNewest();
        Later.call(list, list.open);
    }
    onCountChanged: {
        restOnNewest();
        Later.call(list, list.grown);
    }
    // A message of the person's own brings the end into view, greeting or not.
    property int queuedBefore: 0
    onQueuedChanged: {
        if (queued > queuedBefore)
            greetingFirst = false;
        queuedBefore = queued;
        Later.call(list, list.grown);
    }
    // At the cap a new row leaves the count as it was: the last row tells.
    readonly property string lastKey: area.lastRowKey
    readonly property int partialLength: area.partialText.length
    onLastKeyChanged: Later.call(list, list.grown)
    onPartialLengthChanged: Later.call(list, list.grown)

    TapHandler {
        onTapped: list.tappedEmpty()
    }
}
