pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import VadiziRO

// The one button of the app: a capsule in five kinds (primary, secondary,
// tertiary, quiet, destructive) with its pressed, hovered and disabled looks.
ActionButton {
    id: control
    objectName: "calmButton"
    property int kind: Buttons.Kind.Primary
    property bool fullWidth: false
    // The minimum height; 0 gives the kind's own (50, or 44 for quiet).
    property real minHeight: 0
    property string symbol

    readonly property bool quiet: kind === Buttons.Kind.Quiet
    // The room the symbol takes left of the label, with its gap.
    readonly property real symbolRoom: symbol.length > 0 ? font.pixelSize + 8 : 0
    // The label with its symbol, as wide as they are or, wrapped, as the room.
    readonly property real pairWidth: !contentItem ? 0 : Math.min(contentItem.implicitWidth, contentItem.width)
    // Where the pair starts in the label: centred as anchors centre an item
    // on whole pixels (half an odd width counts the larger half).
    readonly property real pairStart: contentItem ? half(contentItem.width) - half(pairWidth) : 0
    // How far the label is moved right: its lines are centred beside the symbol.
    readonly property real labelShift: contentItem ? pairStart + symbolRoom + (pairWidth - contentItem.width) / 2 : 0
    function half(size: real): real {
        return Math.trunc(size) % 2 ? (size + 1) / 2 : size / 2
    }
    // The label's own height in whole pixels, as its implicit height would
    // be, without the padding that centres it (or the height of a content of
    // the caller's own).
    readonly property real labelHeight: {
        const label = contentItem as Text
        return label ? Math.ceil(label.contentHeight) : implicitContentHeight
    }
    // A quiet button that warns (for example, deleting the account).
    property bool alertTone: false
    readonly property color labelColor: alertTone ? Calm.alert
                                      : kind === Buttons.Kind.Primary ? Calm.onFill
                                      : kind === Buttons.Kind.Quiet ? Calm.jadeText
                                      : kind === Buttons.Kind.Destructive ? Calm.alert : Calm.ink
    readonly property color capsuleColor: kind === Buttons.Kind.Primary ? Calm.jade
                                        : kind === Buttons.Kind.Secondary ? Calm.secondaryFill : "transparent"

    hoverEnabled: true
    // The theme's notifying fonts, so the label follows a change of text size.
    font: quiet ? Calm.subheadStrong : Calm.bodyStrong
    leftPadding: quiet ? 8 : 20
    rightPadding: leftPadding
    topPadding: 10
    bottomPadding: 10
    implicitWidth: fullWidth ? (parent ? parent.width : implicitContentWidth + leftPadding + rightPadding)
                             : implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(minHeight > 0 ? minHeight : (quiet ? 44 : 50),
                             labelHeight + topPadding + bottomPadding)
    Accessible.name: text
    focusRadius: height / 2

    opacity: !enabled ? 0.45 : pressed ? 0.85 : hovered ? 0.92 : 1
    scale: pressed && !Calm.reduceMotion ? 0.98 : 1
    Behavior on opacity {
        enabled: !Calm.reduceMotion
        NumberAnimation { duration: control.pressed ? 90 : 120; easing.type: Easing.OutQuad }
    }
    Behavior on scale {
        enabled: !Calm.reduceMotion
        NumberAnimation { duration: 90; easing.type: Easing.OutQuad }
    }

    // Three items a button: the capsule, the label, the control. The symbol
    // and the primary's shadow are made only for the buttons that show them.
    contentItem: Text {
        objectName: control.objectName + "Label"
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.labelColor
        // The label and its symbol are centred together on whole pixels, as
        // anchors centre an item: the symbol's room is the label's right
        // padding, so the label's natural width is the pair's, and the label
        // is moved right by the room and what the rounding left.
        rightPadding: control.symbolRoom
        topPadding: control.half(height) - control.half(control.labelHeight)
        horizontalAlignment: Text.AlignHCenter
        // A button takes its label's width; one given less room (full width,
        // or a share of a row at a large text size) wraps its label.
        wrapMode: Text.Wrap
        transform: Translate { x: control.labelShift }

        Instantiator {
            active: control.symbolRoom > 0
            delegate: CalmIcon {
                readonly property Text label: control.contentItem as Text
                parent: label
                symbol: control.symbol
                color: control.labelColor
                size: control.font.pixelSize
                // Where the pair starts, in the label's moved coordinates.
                x: control.pairStart - control.labelShift
                y: label ? label.topPadding + control.half(control.labelHeight) - control.half(height) : 0
            }
        }
    }
    background: Rectangle {
        objectName: control.objectName + "Capsule"
        radius: height / 2
        color: control.capsuleColor

        Instantiator {
            active: control.kind === Buttons.Kind.Primary
            delegate: SoftShadow {
                parent: control.background
                // Under the capsule.
                z: -1
                blur: 10
                radius: control.height / 2
                color: Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.45)
                x: -margin
                y: -margin + 8
                width: control.width + 2 * margin
                height: control.height + 2 * margin
            }
        }
    }
}
