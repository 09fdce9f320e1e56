import QtQuick
import VadiziRO

// The body of a setup card: a heading that asks the person to answer the
// helper's questions, a button to the questions, and "Later". The owner gives
// every text and takes both actions; this view only places them.
Column {
    id: root
    objectName: "setupCardBody"
    property string heading
    property string answerLabel
    property string laterLabel
    // The tap guard's key of "Later": held back while the list moves under it.
    property string laterTapKey
    signal answer()
    signal later()

    spacing: 14

    CalmText {
        objectName: "setupHeading"
        width: parent.width
        text: root.heading
        font: Calm.font(Calm.Semibold, Calm.Title, 28, Calm.textScale)
        color: Calm.ink
        Accessible.role: Accessible.Heading
    }
    CalmButton {
        objectName: "setupAnswer"
        kind: Buttons.Kind.Primary
        fullWidth: true
        text: root.answerLabel
        onClicked: root.answer()
    }
    Item {
        width: parent.width
        implicitHeight: later.implicitHeight
        height: implicitHeight
        SteadyButton {
            id: later
            objectName: "setupLater"
            anchors.horizontalCenter: parent.horizontalCenter
            verb: "later"
            tapKey: root.laterTapKey
            kind: Buttons.Kind.Quiet
            text: root.laterLabel
            onClicked: root.later()
        }
    }
}
