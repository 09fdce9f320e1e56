import QtQuick
import VadiziRO

// A step's title: light 24, ink, centred, wrapping; read as a heading.
CalmText {
    objectName: "firstRunTitle"
    width: parent ? parent.width : implicitWidth
    font: Calm.font(Calm.Light, Calm.Title, 24, Calm.textScale)
    horizontalAlignment: Text.AlignHCenter
    Accessible.role: Accessible.Heading
}
