import QtQuick
import VadiziRO

// The Chat section of a group's page: day headers and runs of bubbles that
// open at the newest line, and the composer under them. It follows the end
// when the person was near it (80 points) or sent the newest line. The lines,
// their states and the chat's load state are the groups model's.
Item {
    id: root
    objectName: "groupChat"
    property var pageData: null
    readonly property var groups: AppModel.groups
    readonly property int lineCount: list.count
    property alias draft: composer.draft

    Item {
        id: area
        width: parent.width
        height: parent.height - composer.height

        // The chat as a screen reader finds it. The list is a focus scope, and
        // Qt says an element is focused while anything in it is: named on the
        // list, a reader would hear the focus on it, not on the control Tab reached.
        Item {
            objectName: "chatListArea"
            anchors.fill: parent
            visible: list.count > 0
            Accessible.role: Accessible.List
            Accessible.name: GroupWords.chatTab
            ListView {
                id: list
                objectName: "chatList"
                anchors.fill: parent
                clip: true
                topMargin: 8
                bottomMargin: 8
                boundsBehavior: Flickable.StopAtBounds
                model: root.groups.chat
                // One Tab stop for the lines, the newest; from there Up and Down
                // go along the lines, each read out as it takes the keyboard, and
                // Return opens a line's menu. Gone from the list, the keyboard
                // comes back to the newest.
                keyNavigationEnabled: true
                // The line walked to while the keyboard is in the chat; none (the
                // newest is the stop) once it has gone.
                currentIndex: -1
                onActiveFocusChanged: if (!activeFocus) currentIndex = -1
                // Tab goes through the lines as they stand, also those made
                // on scrolling up.
                ReadingOrder {
                    view: list
                }
                // Near the end (80 points): another member's new line brings it into view.
                property bool atBottom: true
                onMovementEnded: atBottom = contentY + height >= contentHeight + originY - 80
                onCountChanged: Later.call(list, list.follow)
                onHeightChanged: if (atBottom) positionViewAtEnd()
                // A row at the end may grow after it was placed (a failed line
                // gains Try again and Delete): keep the end in view, but only for
                // a person who is there.
                onContentHeightChanged: if (atBottom && !moving) Later.call(list, list.keepEnd)

                function keepEnd() {
                    if (atBottom && !moving && count > 0)
                        positionViewAtEnd()
                }

                function follow() {
                    if (count === 0)
                        return
                    if (!atBottom && !root.groups.chat.isMineAt(count - 1))
                        return
                    atBottom = true
                    positionViewAtEnd()
                }

                delegate: FocusScope {
                    id: rowItem
                    required property var model
                    required property string lineId
                    required property int index
                    objectName: "chatRow_" + lineId
                    focus: ListView.isCurrentItem
                    // A refused line deleted from its own button: the keyboard
                    // goes on, not to nothing. On the line itself, the list
                    // gives it to the line that takes its place.
                    ListView.onRemove: if (!moderated.lineHasKeyboard) LeavingRow.passFocus(rowItem)
                    x: 20
                    width: ListView.view ? ListView.view.width - 40 : 0
                    height: rowColumn.height
                    Column {
                        id: rowColumn
                        width: parent.width
                        topPadding: rowItem.model.dayHeader.length > 0 ? 0 : (rowItem.model.first ? 8 : 2)
                        CalmText {
                            objectName: "dayHeader"
                            visible: rowItem.model.dayHeader.length > 0
                            width: parent.width
                            topPadding: 12
                            bottomPadding: 12
                            horizontalAlignment: Text.AlignHCenter
                            text: rowItem.model.dayHeader
                            wrapMode: Text.NoWrap
                            font: Calm.footnote
                            color: Calm.slate
                            Accessible.role: Accessible.Heading
                        }
                        ModeratedBubble {
                            id: moderated
                            objectName: "moderated_" + rowItem.lineId
                            width: parent.width
                            row: rowItem.model
                            tabStop: rowItem.ListView.view !== null
                                     && rowItem.index === (rowItem.ListView.view.currentIndex >= 0
                                                           ? rowItem.ListView.view.currentIndex
                                                           : rowItem.ListView.view.count - 1)
                            onTookKeyboard: rowItem.ListView.view.currentIndex = rowItem.index
                        }
                    }
                }
            }
        }

        // No lines yet: loading, empty or failed.
        Column {
            objectName: "chatLoading"
            visible: list.count === 0 && (root.groups.chatLoad === GroupsModel.Idle
                                          || root.groups.chatLoad === GroupsModel.Loading)
            x: 20
            y: 20
            width: Math.min(parent.width - 40, 520 * Calm.textScale)
            CalmCard {
                width: parent.width
                height: implicitHeight
                SkeletonLines {
                    width: parent.width
                    lines: 4
                    label: GroupWords.loadingChat
                }
            }
        }
        Column {
            objectName: "chatEmpty"
            visible: list.count === 0 && root.groups.chatLoad === GroupsModel.Ready
            anchors.centerIn: parent
            width: parent.width - 40
            spacing: 12
            Accessible.role: Accessible.StaticText
            Accessible.name: emptyTitle.text + (emptyBody.visible ? ". " + emptyBody.text : "")
            OrbMark {
                size: 44
                anchors.horizontalCenter: parent.horizontalCenter
            }
            CalmText {
                id: emptyTitle
                objectName: "chatEmptyTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.pageData && root.pageData.isGuest ? GroupWords.guestNote : GroupWords.emptyChatTitle
                font: Calm.font(Calm.Semibold, Calm.Title2, 22, Calm.textScale)
                Accessible.ignored: true
            }
            CalmText {
                id: emptyBody
                objectName: "chatEmptyBody"
                visible: !(root.pageData && root.pageData.isGuest)
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: GroupWords.emptyChatBody
                font: Calm.subhead
                color: Calm.slate
                Accessible.ignored: true
            }
        }
        Item {
            visible: list.count === 0 && root.groups.chatLoad === GroupsModel.Failed
            x: 20
            y: 20
            width: Math.min(parent.width - 40, 520 * Calm.textScale)
            NoteCard {
                objectName: "chatFailure"
                width: parent.width
                height: implicitHeight
                text: root.groups.chatProblem
                action: GroupWords.tryAgain
                onActed: root.groups.reloadMessages()
            }
        }
    }

    GroupChatComposer {
        id: composer
        y: area.height
        width: parent.width
        pageData: root.pageData
        onSent: {
            list.atBottom = true
            list.follow()
        }
    }
    ToastShelf { bar: composer }
}
