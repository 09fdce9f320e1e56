pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// One row of a goal's conversation: the person's words, a helper message
// with its face and label (and the reply choices of the newest one), or a
// centred system line, with "Read it" for a draft that waits. The row is
// read as one list item; it is the conversation's Tab stop while `tabStop`,
// and tells when it took the keyboard (the messages move it with the arrows).
Item {
    id: root
    objectName: "msg_" + message.key
    required property goalMessage message
    required property GoalPageData page
    property bool tabStop: false
    signal tookKeyboard()
    width: parent ? parent.width : 0
    activeFocusOnTab: tabStop
    onActiveFocusChanged: if (activeFocus) root.tookKeyboard()
    Accessible.role: Accessible.ListItem
    Accessible.name: message.spoken

    FocusRing {
        shown: root.activeFocus
        cornerRadius: 14
    }
    implicitHeight: message.kind === GoalPageData.MessageKind.Mine ? mine.implicitHeight
                  : message.kind === GoalPageData.MessageKind.System ? system.implicitHeight : helper.implicitHeight

    GoalBubble {
        id: mine
        visible: root.message.kind === GoalPageData.MessageKind.Mine
        width: root.width
        text: root.message.text
        fromClient: true
        time: root.message.time
        speaker: GoalsWords.you
        Accessible.ignored: true
    }
    Column {
        id: system
        visible: root.message.kind === GoalPageData.MessageKind.System
        width: root.width
        spacing: 4
        CalmText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.message.text
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            color: Calm.slate
            Accessible.ignored: true
        }
        CalmButton {
            objectName: "readIt_" + root.message.pid
            visible: root.message.pid.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            kind: Buttons.Kind.Quiet
            text: GoalsWords.readIt
            onClicked: root.page.readDraft(root.message.pid)
        }
    }
    Column {
        id: helper
        visible: root.message.kind === GoalPageData.MessageKind.Helper
        width: root.width
        spacing: 12
        Row {
            width: parent.width
            spacing: 10
            GoalFace {
                size: 24
                width: 24
                height: 24
                helper: root.page.helper
                facesOn: root.page.facesOn
            }
            Column {
                width: parent.width - 34
                spacing: 3
                CalmText {
                    width: parent.width
                    text: root.message.label
                    font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                    color: Calm.slate
                    Accessible.ignored: true
                }
                GoalBubble {
                    width: parent.width
                    text: root.message.text
                    speaker: root.message.spoken.split(": ")[0]
                    Accessible.ignored: true
                }
            }
        }
        Flow {
            objectName: "choices_" + root.message.key
            visible: root.message.choices.length > 0
            x: 34
            width: parent.width - 34
            spacing: 8
            Repeater {
                model: root.message.choices
                delegate: CalmButton {
                    required property string modelData
                    objectName: "choice_" + modelData
                    kind: Buttons.Kind.Secondary
                    text: modelData
                    onClicked: root.page.pickChoice(modelData)
                }
            }
        }
    }
}
