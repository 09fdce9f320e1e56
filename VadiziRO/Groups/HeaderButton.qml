import QtQuick
import VadiziRO

// A header button whose label can fold to its symbol alone; `labelledWidth` and
// `iconWidth` are its widths in both forms, so a header can choose.
CalmButton {
    id: control
    objectName: "headerButton"
    property string title
    property bool iconOnly: false
    readonly property real iconWidth: leftPadding + rightPadding + font.pixelSize
    readonly property real labelledWidth: iconWidth + 8 + metrics.advanceWidth
    text: title
    Accessible.name: title
    implicitWidth: iconOnly ? iconWidth : labelledWidth

    TextMetrics {
        id: metrics
        font: control.font
        text: control.title
    }
    contentItem: CenteredRow {
        spacing: 8
        CalmIcon {
            symbol: control.symbol
            color: control.labelColor
            size: control.font.pixelSize
            anchors.verticalCenter: parent.verticalCenter
        }
        CalmText {
            objectName: control.objectName + "Label"
            visible: !control.iconOnly
            text: control.title
            wrapMode: Text.NoWrap
            font: control.font
            color: control.labelColor
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
