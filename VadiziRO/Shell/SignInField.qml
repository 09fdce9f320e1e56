import QtQuick
import QtQuick.Controls.Basic
import VadiziRO

// A text field of the sign-in page: card fill, a 1-point edge, 54 high.
TextField {
    id: field
    objectName: "signInField"
    property string label
    implicitHeight: Math.max(54, contentHeight + 16)
    leftPadding: 16
    rightPadding: 16
    font: Calm.body
    color: Calm.ink
    placeholderTextColor: Calm.slate
    selectByMouse: true
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
    Accessible.name: label
    // Return belongs to this field's form (its accepted handler) and goes no
    // further up the page: the field sees the key first, then this stops it.
    Keys.priority: Keys.AfterItem
    Keys.onReturnPressed: event => event.accepted = true
    Keys.onEnterPressed: event => event.accepted = true
    background: Rectangle {
        radius: 18
        color: Calm.card
        border.width: 1
        border.color: field.activeFocus ? Calm.jadeText : Calm.cardEdge
    }
}
