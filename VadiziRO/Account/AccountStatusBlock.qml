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
        StatusLine {
            objectName: block.objectName + "Line"
            width: parent.width
            kind: block.busy ? StatusLine.Busy : StatusLine.Note
            text: block.line
            font: Calm.body
        }
        CalmButton {
            objectName: block.objectName + "Button"
            visible: block.button.length > 0
            kind: Buttons.Kind.Secondary
            text: block.button
            enabled: !AppModel.account.locked
            onClicked: block.acted()
        }
    }
}
