import QtQuick
import VadiziRO

// A button that shows it is at work: while `busy` a busy mark in the label's
// colour stands in place of its words, which readers still hear. It keeps a
// width of its own meanwhile, so a row of buttons does not jump.
CalmButton {
    id: control
    property bool busy: false
    property string title
    // A turning ring instead of the breathing dots.
    property bool ring: false
    text: busy ? "" : title
    implicitWidth: Math.max(busy ? 96 : 0, fullWidth && parent ? parent.width
                                                              : implicitContentWidth + leftPadding + rightPadding)
    Accessible.name: title

    BusyDots {
        anchors.centerIn: parent
        visible: control.busy && !control.ring
        color: control.labelColor
    }
    SpinnerRing {
        anchors.centerIn: parent
        visible: control.busy && control.ring
        color: control.labelColor
        trackAlpha: 0.35
        Accessible.ignored: true
    }
}
