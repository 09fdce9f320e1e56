import QtQuick
import VadiziRO

// The assistant's line: its mark, the sentence, a quieter second line and at
// most one button, all as the core composed them.
Item {
    id: root
    objectName: "chiefLine"
    readonly property var home: AppModel.home
    implicitHeight: Math.max(mark.height, column.implicitHeight)

    ChiefMark {
        id: mark
        size: 32
        width: 32
        height: 32
        fillColour: Calm.chiefMarkFill
        inkColour: Calm.chiefMarkInk
        Accessible.ignored: true
    }
    Column {
        id: column
        x: mark.width + 12
        width: root.width - x
        spacing: 6
        CalmText {
            objectName: "chiefLineText"
            width: parent.width
            text: root.home.chiefText
        }
        CalmText {
            objectName: "chiefLineSecond"
            visible: text.length > 0
            width: parent.width
            text: root.home.chiefSecondLine
            font: Calm.subhead
            color: Calm.slate
            Accessible.name: root.home.chiefSecondSpoken
        }
        // Made only for a line that has a button.
        Loader {
            active: root.home.chiefButton.length > 0
            visible: active
            sourceComponent: CalmButton {
                objectName: "chiefLineButton"
                kind: Buttons.Kind.Secondary
                text: AppModel.home.chiefButton
                onClicked: AppModel.home.performChiefAction()
            }
        }
    }
}
