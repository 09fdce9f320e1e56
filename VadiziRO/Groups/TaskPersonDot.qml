import QtQuick
import VadiziRO

// A person's round mark with their initials (stand-in until the group
// screens' shared dot lands). Decoration.
Rectangle {
    id: root
    objectName: "personDot"
    property string name
    property real size: 22
    readonly property string initials: {
        const words = name.trim().split(/\s+/).filter(w => w.length > 0).slice(0, 2)
        const letters = words.map(w => w.charAt(0).toUpperCase()).join("")
        return letters.length > 0 ? letters : "?"
    }
    width: size
    height: size
    radius: size / 2
    color: Calm.mist
    border.width: 1
    border.color: Calm.cardEdge
    Accessible.ignored: true

    Text {
        anchors.centerIn: parent
        text: root.initials
        textFormat: Text.PlainText
        font: Calm.font(Calm.Semibold, Calm.Caption, root.size * 0.4)
        color: Calm.ink
    }
}
