pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// A goal's conversation with its helper: the newest twenty rows with a fold
// for the rest, the person's messages still being sent, and the helper's
// writing or no-answer line.
Column {
    id: root
    objectName: "goalMessages"
    required property GoalPageData page
    readonly property goalPageFold fold: page.fold
    readonly property goalPageWriting writing: page.writing
    spacing: 12

    // The item of a message row by its key, for scrolling to it.
    function rowItem(key) {
        const index = (page.messages as KeyedListModel).indexOf(key)
        return index < 0 ? null : rows.itemAt(index)
    }
    // The rows are one Tab stop, the newest; from there Up and Down go along
    // them, each read as it takes the keyboard. Gone from the rows, the
    // keyboard comes back to the newest.
    property int current: -1
    readonly property int stopIndex: current >= 0 && current < rows.count ? current : rows.count - 1
    // The row takes the keyboard first, then the stop (a row that has the
    // keyboard cannot stop being a stop).
    function walkTo(index: int) {
        const row = rows.itemAt(index)
        if (row)
            row.forceActiveFocus(Qt.TabFocusReason)
    }

    SectionLabel { text: GoalsWords.messages; color: Calm.slate }
    SkeletonLines {
        objectName: "messagesLoading"
        visible: root.page.messagesLoading
        width: parent.width
        lines: 3
        label: GoalsWords.loadingMessages
    }
    Item {
        objectName: "messagesFold"
        visible: root.fold.shown
        width: parent.width
        height: 44
        Accessible.role: Accessible.Button
        Accessible.name: root.fold.label
        Accessible.description: root.fold.value
        Accessible.onPressAction: root.page.showEarlier = !root.page.showEarlier
        Row {
            anchors.centerIn: parent
            spacing: 6
            CalmText {
                text: root.fold.label
                wrapMode: Text.NoWrap
                font: Calm.subheadStrong
                color: Calm.jadeText
            }
            CalmIcon {
                visible: !root.page.showEarlier
                symbol: "chevron.right"
                color: Calm.jadeText
                size: 13 * Calm.textScale
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.page.showEarlier = !root.page.showEarlier
        }
    }
    FocusScope {
        objectName: "messageRows"
        visible: rows.count > 0
        width: parent.width
        height: rowColumn.height
        onActiveFocusChanged: if (!activeFocus) root.current = -1
        Column {
            id: rowColumn
            width: parent.width
            spacing: root.spacing
            Repeater {
                id: rows
                model: root.page.messages
                delegate: GoalMessageRow {
                    required property int index
                    page: root.page
                    tabStop: index === root.stopIndex
                    onTookKeyboard: root.current = index
                    Keys.onUpPressed: root.walkTo(index - 1)
                    Keys.onDownPressed: root.walkTo(index + 1)
                }
            }
        }
    }
    // The person's messages on their way: rows of their own, so that one
    // removed gives the keyboard to the next of them, not to a message.
    Column {
        objectName: "outgoingRows"
        width: parent.width
        spacing: root.spacing
        Repeater {
            id: outgoing
            model: root.page.outgoing
            // A failed message removed from the keyboard: it goes on to the next one's Try again.
            onItemRemoved: (index, item) => LeavingRow.passFocus(item)
            delegate: Column {
                id: own
                required property goalSending message
                objectName: "outgoing_" + message.key
                width: root.width
                spacing: 4
                GoalBubble {
                    width: parent.width
                    text: own.message.text
                    fromClient: true
                    time: own.message.time
                    speaker: GoalsWords.you
                }
                CalmText {
                    visible: own.message.failure.length > 0
                    anchors.right: parent.right
                    text: own.message.failure
                    font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                    color: Calm.alert
                }
                Row {
                    visible: own.message.failure.length > 0
                    anchors.right: parent.right
                    CalmButton {
                        objectName: "retry_" + own.message.key
                        kind: Buttons.Kind.Quiet
                        text: GoalsWords.tryAgain
                        Accessible.name: GoalsWords.tryAgainNamed.arg(own.message.text)
                        onClicked: root.page.retryOutgoing(own.message.key)
                    }
                    CalmButton {
                        objectName: "remove_" + own.message.key
                        kind: Buttons.Kind.Quiet
                        text: GoalsWords.remove
                        Accessible.name: GoalsWords.removeNamed.arg(own.message.text)
                        onClicked: root.page.removeOutgoing(own.message.key)
                    }
                }
            }
        }
    }
    Row {
        objectName: "writingLine"
        visible: root.writing.kind === GoalPageData.WritingKind.Typing
        x: 34
        spacing: 10
        SendingDotsRow { anchors.verticalCenter: parent.verticalCenter }
        CalmText {
            objectName: "writingText"
            text: root.writing.text
            wrapMode: Text.NoWrap
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
        }
    }
    Column {
        objectName: "noAnswerLine"
        visible: root.writing.kind === GoalPageData.WritingKind.Stalled
        x: 34
        width: parent.width - 34
        spacing: 6
        CalmText {
            width: parent.width
            text: root.writing.text
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
        }
        CalmButton {
            objectName: "messagesAskAgain"
            visible: root.writing.askAgain.length > 0
            kind: Buttons.Kind.Quiet
            text: root.writing.askLabel
            onClicked: root.page.askAgain(root.writing.askAgain)
        }
    }
}
