import QtQuick
import QtQuick.Controls.Basic
import VadiziRO

// A symbol button of the window's toolbar with its tooltip.
ActionButton {
    id: button
    objectName: "toolbarButton"
    property string symbol
    property string tip: text
    implicitWidth: 34
    implicitHeight: 34
    hoverEnabled: true
    Accessible.name: text
    Accessible.description: tip
    ToolTip.text: tip
    ToolTip.visible: hovered
    ToolTip.delay: 600

    background: Rectangle {
        radius: 8
        color: button.pressed ? Calm.secondaryFill : button.hovered ? Calm.hoverFill : "transparent"
    }
    contentItem: Item {
        CalmIcon {
            anchors.centerIn: parent
            symbol: button.symbol
            color: Calm.ink
            size: 17 * Calm.textScale
        }
    }
}
