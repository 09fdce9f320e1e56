import QtQuick
import VadiziRO

// A status block of the account page (the watch, notifications): a heading
// over a card with one sentence, a spinner while work runs, and at most one
// button. Shows only while the model has a state for it.
Column {
    id: block
    property bool shows
    property string heading
    property string line
    property bool busy
    property string button
    signal acted()
    visible: shows
    width: parent ? parent.width : 400
    spacing: 18

    SectionLabel { text: block.heading; color: Calm.slate }
    AccountCard {
        objectName: block.objectName + "Card"
        spacing: 12
        Accessible.role: Accessible.Grouping
        Accessible.name: block.heading
        Row {
            width: parent.width
            spacing: 10
            SpinnerRing {
                visible: block.busy
                y: 2
            }
            CalmText {
                objectName: block.objectName + "Line"
                width: parent.width - (block.busy ? 28 : 0)
                text: block.line
                font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
            }
        }
        CalmButton {
            objectName: block.objectName + "Button"
            visible: block.button.length > 0
            kind: "secondary"
            text: block.button
            enabled: !AppModel.account.locked
            onClicked: block.acted()
        }
    }
}
