import QtQuick
import VadiziRO

// The "One moment" capsule of a steady control, placed by the OneMomentSlot it
// sits in (over the control, or just above a narrow one). Hidden from
// accessibility: the model announces the words itself.
Item {
    id: card
    objectName: "oneMoment"
    property bool shown: false
    property string text
    // The slot it sits in, which places it and may shrink its text to fit.
    readonly property OneMomentSlot slot: parent instanceof OneMomentSlot ? parent : null
    // How far the slot shrinks the text; never below 30 %.
    readonly property real textScale: Math.max(slot ? slot.fitScale : 1, 0.3)

    implicitWidth: label.implicitWidth + 8
    implicitHeight: label.implicitHeight + 10
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Accessible.ignored: true
    Behavior on opacity {
        enabled: !Calm.reduceMotion
        NumberAnimation { duration: card.shown ? 150 : 250; easing.type: Easing.OutQuad }
    }

    SoftShadow {
        blur: 8
        radius: card.height / 2
        color: Qt.rgba(Calm.shadow.r, Calm.shadow.g, Calm.shadow.b, Calm.shadow.a * 0.3)
        x: -margin
        y: -margin + 3
        width: card.width + 2 * margin
        height: card.height + 2 * margin
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Calm.opaqueCard
        border.width: 1
        border.color: Calm.cardEdge
    }
    Text {
        id: label
        objectName: card.objectName + "Text"
        anchors.centerIn: parent
        text: card.text
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font: Calm.footnote
        color: Calm.ink
        scale: card.textScale
    }
}
