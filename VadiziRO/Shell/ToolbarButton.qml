import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import VadiziRO

// A symbol button of the window's toolbar with its tooltip.
T.AbstractButton {
    id: button
    objectName: "toolbarButton"
    property string symbol
    property string tip: text
    implicitWidth: 34
    implicitHeight: 34
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: tip
    // A screen reader's press does what a click does.
    Accessible.onPressAction: if (button.enabled) button.clicked()
    ToolTip.text: tip
    ToolTip.visible: hovered
    ToolTip.delay: 600

    background: Rectangle {
        radius: 8
        color: button.pressed ? Calm.secondaryFill
                              : button.hovered ? Qt.rgba(Calm.secondaryFill.r, Calm.secondaryFill.g,
                                                         Calm.secondaryFill.b, 0.6) : "transparent"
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
