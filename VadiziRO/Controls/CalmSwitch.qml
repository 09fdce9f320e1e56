import QtQuick
import QtQuick.Templates as T
import VadiziRO

// A switch tinted jade, with its label (when it has one) on the leading side
// and the switch at the trailing edge. It does not flip itself: `flipped`
// tells the wanted value and the caller's model decides `checked`. Built on
// the check box template so assistive technology hears a control that is on
// or off (a plain button's role would win over an Accessible.role here).
T.CheckBox {
    id: control
    objectName: "calmSwitch"
    property string accessibleValue
    signal flipped(bool on)
    readonly property real trackWidth: 40 * Calm.textScale
    readonly property real trackHeight: 24 * Calm.textScale
    readonly property bool labelled: text.length > 0

    // A click asks; only the caller's `checked` moves the state.
    nextCheckState: function() { return checkState }
    font: Calm.font(Calm.Semibold, Calm.Subheadline, 15, Calm.textScale)
    implicitWidth: labelled ? implicitContentWidth : trackWidth
    implicitHeight: Math.max(trackHeight, labelled ? implicitContentHeight : 0)
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.description: accessibleValue
    opacity: enabled ? 1 : 0.45
    onClicked: flipped(!checked)

    // The knob's place from 0 (off) to 1 (on); only a flip animates it, not
    // the first layout.
    property real position: checked ? 1 : 0
    Behavior on position {
        enabled: !Calm.reduceMotion
        NumberAnimation { duration: 120 }
    }

    indicator: Rectangle {
        x: control.width - width
        y: (control.height - height) / 2
        width: control.trackWidth
        height: control.trackHeight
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
    contentItem: CalmText {
        visible: control.labelled
        rightPadding: control.trackWidth + 12
        text: control.text
        font: control.font
        color: Calm.ink
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
        Accessible.ignored: true
    }
}
