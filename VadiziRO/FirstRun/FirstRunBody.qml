import QtQuick
import VadiziRO

// A step's explanation: regular 17, slate, centred, never truncated.
CalmText {
    objectName: "firstRunBody"
    width: parent ? parent.width : implicitWidth
    font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
    color: Calm.slate
    horizontalAlignment: Text.AlignHCenter
}
