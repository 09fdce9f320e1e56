import QtQuick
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
                             implicitContentHeight + topPadding + bottomPadding)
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

    contentItem: CenteredRow {
        spacing: 8
        CalmIcon {
            visible: control.symbol.length > 0
            symbol: control.symbol
            color: control.labelColor
            size: control.font.pixelSize
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: control.objectName + "Label"
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: control.labelColor
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            // Only a full-width button wraps its label; others take the label's width.
            width: control.fullWidth
                   ? Math.min(implicitWidth, control.availableWidth
                              - (control.symbol.length > 0 ? control.font.pixelSize + 8 : 0))
                   : implicitWidth
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Item {
        SoftShadow {
            visible: control.kind === Buttons.Kind.Primary
            blur: 10
            radius: control.height / 2
            color: Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.45)
            x: -margin
            y: -margin + 8
            width: parent.width + 2 * margin
            height: parent.height + 2 * margin
        }
        Rectangle {
            objectName: control.objectName + "Capsule"
            anchors.fill: parent
            radius: height / 2
            color: control.capsuleColor
        }
    }
}
