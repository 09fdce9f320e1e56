import QtQuick
import VadiziRO

// The strip under a goal's conversation: the unread pill, the helper's
// writing or no-answer line, the privacy note and the composer, on the ground.
Rectangle {
    id: root
    objectName: "goalFoot"
    required property GoalPageData page
    // Scrolls to the end of the conversation (the pill).
    property var scrollToBottom: null
    readonly property var foot: page.foot
    color: Calm.ground
    implicitHeight: column.implicitHeight + 16

    function focusComposer() { composer.focusField() }

    Column {
        id: column
        x: 12
        y: 8
        width: parent.width - 24
        spacing: 6

        Rectangle {
            objectName: "unreadPill"
            visible: (root.foot.unread || 0) > 0
            anchors.horizontalCenter: parent.horizontalCenter
            width: pillRow.implicitWidth + 28
            height: 44
            radius: 22
            color: Calm.card
            Accessible.role: Accessible.Button
            Accessible.name: root.foot.pillSpoken || ""
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 6
                Text {
                    text: root.foot.pill || ""
                    font: Calm.font(Calm.Semibold, Calm.Subheadline, 15)
                    color: Calm.ink
                }
                CalmIcon {
                    symbol: "arrow.down"
                    size: 15 * Calm.textScale
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    root.page.showNewMessages()
                    if (root.scrollToBottom)
                        root.scrollToBottom()
                }
            }
        }
        Row {
            objectName: "footWriting"
            visible: root.foot.waitKind === "writing"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            SendingDotsRow { anchors.verticalCenter: parent.verticalCenter }
            CalmText {
                text: root.foot.waitText || ""
                wrapMode: Text.NoWrap
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
                color: Calm.slate
            }
        }
        Column {
            objectName: "footNoAnswer"
            visible: root.foot.waitKind === "noAnswer"
            width: parent.width
            spacing: 6
            CalmText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.foot.waitText || ""
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
                color: Calm.slate
            }
            CalmButton {
                objectName: "footAskAgain"
                anchors.horizontalCenter: parent.horizontalCenter
                kind: "quiet"
                text: "Ask again"
                onClicked: root.page.askAgain(root.foot.askText)
            }
        }
        CalmText {
            objectName: "dictationNote"
            visible: root.page.dictationNote.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.page.dictationNote
            font: Calm.font(Calm.Regular, Calm.Footnote, 13)
            color: Calm.alert
        }
        CalmText {
            objectName: "privacyNote"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Only you see this."
            font: Calm.font(Calm.Regular, Calm.Footnote, 13)
            color: Calm.slate
        }
        GoalComposer {
            id: composer
            width: parent.width
            page: root.page
        }
    }
}
