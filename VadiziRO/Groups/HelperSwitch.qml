import QtQuick
import QtQuick.Templates as T
import VadiziRO

// A small switch tinted jade. `toggled` reports the new value; the caller
// decides whether `checked` follows (it is bound to the model's value).
T.AbstractButton {
    id: control
    objectName: "helperSwitch"
    property string accessibleValue
    checkable: false
    implicitWidth: 40 * Calm.textScale
    implicitHeight: 24 * Calm.textScale
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.description: accessibleValue
    opacity: enabled ? 1 : 0.45
    // The knob's place from 0 (off) to 1 (on); only a flip animates it, not
    // the first layout.
    property real position: checked ? 1 : 0
    Behavior on position {
        enabled: !Calm.reduceMotion
        NumberAnimation { duration: 120 }
    }
    signal flipped(bool on)
    onClicked: flipped(!checked)

    background: Rectangle {
        radius: height / 2
        color: control.checked ? Calm.jade : Calm.secondaryFill
        border.width: 1
        border.color: Calm.cardEdge
        Rectangle {
            width: parent.height - 4
            height: width
            radius: width / 2
            y: 2
            x: 2 + control.position * (parent.width - width - 4)
            color: Calm.opaqueCard
        }
    }
}
