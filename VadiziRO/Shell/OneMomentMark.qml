import QtQuick
import VadiziRO

// "One moment" over a control (60 wide or more) or just above it, while the
// model's nudge names the control's key. Hidden from accessibility: the model
// announces it.
Item {
    id: root
    objectName: "oneMoment_" + key
    property string key
    readonly property bool shown: AppModel.nudge === key
    readonly property bool inPlace: parent ? parent.width >= 60 : false
    readonly property real contentWidth: text.implicitWidth
    readonly property real cardWidth: inPlace ? Math.max(parent.width, Math.min(parent.width + 12, contentWidth + 20))
                                              : Math.min(parent.width + 40, contentWidth + 20)
    readonly property real shrink: contentWidth > 0 ? Math.min((cardWidth - 8) / contentWidth, 1) : 1
    readonly property real cardHeight: inPlace ? Math.max(parent.height, text.implicitHeight * shrink + 10)
                                               : text.implicitHeight * shrink + 10
    width: cardWidth
    height: cardHeight
    x: (parent.width - width) / 2
    y: inPlace ? (parent.height - height) / 2 : -6 - height
    z: 10
    visible: opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity {
        enabled: !Calm.reduceMotion
        NumberAnimation { duration: root.shown ? 150 : 250; easing.type: Easing.OutQuad }
    }
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Calm.opaqueCard
        border.width: 1
        border.color: Calm.cardEdge
    }
    Text {
        id: text
        anchors.centerIn: parent
        scale: root.shrink
        text: ShellNav.texts.oneMoment
        textFormat: Text.PlainText
        font: Calm.footnote
        color: Calm.ink
    }
}
