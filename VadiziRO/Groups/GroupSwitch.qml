import QtQuick
import QtQuick.Templates as T
import VadiziRO

// A switch with its label on the leading side, tinted jade when on.
T.Switch {
    id: control
    objectName: "groupSwitch"
    font: Calm.font(Calm.Semibold, Calm.Subheadline, 15)
    implicitWidth: parent ? parent.width : implicitContentWidth + indicator.width + 12
    implicitHeight: Math.max(28, label.implicitHeight)
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: checked
    opacity: enabled ? 1 : 0.5

    indicator: Rectangle {
        x: control.width - width
        y: (control.height - height) / 2
        width: 40
        height: 24
        radius: 12
        color: control.checked ? Calm.jade : Calm.secondaryFill
        border.width: 1
        border.color: control.checked ? Calm.jade : Calm.cardEdge
        Behavior on color {
            enabled: !Calm.reduceMotion
            ColorAnimation { duration: 200; easing.type: Easing.OutQuad }
        }
        Rectangle {
            width: 20
            height: 20
            radius: 10
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: Calm.onFill
            border.width: 1
            border.color: Calm.cardEdge
            Behavior on x {
                enabled: !Calm.reduceMotion
                NumberAnimation { duration: 200; easing.type: Easing.OutQuad }
            }
        }
    }
    contentItem: CalmText {
        id: label
        rightPadding: control.indicator.width + 12
        text: control.text
        font: control.font
        color: Calm.ink
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
