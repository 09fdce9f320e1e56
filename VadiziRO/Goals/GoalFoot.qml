import QtQuick
import VadiziRO

// The strip under a goal's conversation: the unread pill, the helper's
// writing or no-answer line, the privacy note and the composer, on the ground.
Rectangle {
    id: root
    objectName: "goalFoot"
    required property GoalPageData page
    // The pill asks the page to scroll to the end of the conversation.
    signal bottomAsked()
    readonly property goalPageFoot foot: page.foot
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
            visible: root.foot.unread > 0
            anchors.horizontalCenter: parent.horizontalCenter
            width: pillRow.implicitWidth + 28
            height: 44
            radius: 22
            color: Calm.card
            Accessible.role: Accessible.Button
            Accessible.name: root.foot.pillSpoken
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 6
                CalmText {
                    text: root.foot.pill
                    wrapMode: Text.NoWrap
                    font: Calm.subheadStrong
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
                    root.bottomAsked()
                }
            }
        }
        // A new line each time one shows, so each one announces once.
        Loader {
            active: root.foot.waitKind === GoalPageData.WaitKind.Writing
            visible: active
            width: parent.width
            // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
            // qmllint disable unqualified
            sourceComponent: CreateWaitLine {
                objectName: "footWriting"
                text: root.foot.waitText
            }
            // qmllint enable unqualified
        }
        Loader {
            active: root.foot.waitKind === GoalPageData.WaitKind.NoAnswer
            visible: active
            width: parent.width
            // qmllint disable unqualified
            sourceComponent: CreateNoAnswerLine {
                objectName: "footNoAnswer"
                text: root.foot.waitText
                askLabel: root.foot.askLabel
                onAskAgain: root.page.askAgain(root.foot.askText)
            }
            // qmllint enable unqualified
        }
        CalmText {
            objectName: "dictationNote"
            visible: root.page.dictationNote.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.page.dictationNote
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            color: Calm.alert
        }
        CalmText {
            objectName: "privacyNote"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: AppModel.conversation.onlyYou
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            color: Calm.slate
        }
        GoalComposer {
            id: composer
            width: parent.width
            page: root.page
        }
    }
}
