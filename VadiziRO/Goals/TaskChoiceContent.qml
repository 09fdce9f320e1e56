import QtQuick
import VadiziRO

// One choice of a step's move menu: a calendar beside the one that picks a day, the
// choice's words and, under them, its day.
Item {
    id: root
    required property goalMoveChoice choice
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Row {
        id: row
        x: 12
        spacing: 8
        anchors.verticalCenter: parent.verticalCenter
        CalmIcon {
            visible: root.choice.kind === GoalsTabData.ChoiceKind.Pick
            anchors.verticalCenter: parent.verticalCenter
            symbol: "calendar"
            color: Calm.ink
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            CalmText {
                wrapMode: Text.NoWrap
                text: root.choice.label
                textFormat: Text.PlainText
                font: Calm.font(Calm.Regular, Calm.Body, 15, Calm.textScale)
                color: Calm.ink
            }
            CalmText {
                wrapMode: Text.NoWrap
                visible: text.length > 0
                text: root.choice.sub
                textFormat: Text.PlainText
                font: Calm.font(Calm.Regular, Calm.Footnote, 12, Calm.textScale)
                color: Calm.slate
            }
        }
    }
}
