import QtQuick
import VadiziRO

// A CalmButton that holds back clicks while its list moves: CalmButton's API
// (text, kind, fullWidth, minHeight, symbol, enabled, clicked) plus the tap
// guard's `verb` and the `tapKey` of its "One moment" card.
//     SteadyButton { verb: "later"; tapKey: "later/" + draftId; kind: Buttons.Kind.Secondary
//                    text: "Later"; onClicked: ... }
// Inside a list marked with SteadyList.name, on a row marked with SteadyList.rowId.
SteadyControl {
    id: steady
    objectName: "steadyButton"
    property alias text: button.text
    property alias kind: button.kind
    property alias fullWidth: button.fullWidth
    property alias minHeight: button.minHeight
    property alias symbol: button.symbol
    property alias font: button.font
    readonly property alias pressed: button.pressed
    readonly property alias hovered: button.hovered
    readonly property alias button: button
    // What assistive technologies read: the text unless told otherwise.
    property string accessibleName: text
    property string hint
    signal clicked()

    // A full-width button takes its width from the wrapper's parent, not the other way round.
    implicitWidth: fullWidth ? (parent ? parent.width : button.implicitContentWidth + button.leftPadding
                                                        + button.rightPadding)
                             : button.implicitWidth

    CalmButton {
        id: button
        objectName: steady.objectName + "Button"
        Accessible.name: steady.accessibleName
        Accessible.description: steady.hint
        onClicked: steady.clicked()
    }
}
