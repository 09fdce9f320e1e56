import QtQuick
import VadiziRO

// The quiet line while the person waits for the helper's first answer. It
// announces its text once, however often it leaves the screen and comes back;
// a caller that wants a new announcement shows a new line.
Item {
    id: root
    objectName: "createWaitLine"
    property string text
    property bool announced: false
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight + 12
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    function announceOnce() {
        if (announced || text.length === 0)
            return
        announced = true
        Announcer.announce(text)
    }
    onVisibleChanged: if (visible) announceOnce()
    onTextChanged: if (visible) announceOnce()
    Component.onCompleted: if (visible) announceOnce()

    CalmText {
        id: label
        objectName: "createWaitText"
        y: 6
        width: parent.width
        text: root.text
        font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
        color: Calm.slate
    }
}
