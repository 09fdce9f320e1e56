import QtQuick
import VadiziRO

// Stamps its content in each time the text `trigger` changes: a jump to 1.9
// times its size, settling to 1 over 0.2 s. With reduce motion the content
// stays as it is.
Item {
    id: root
    objectName: "stampOn"
    property string trigger
    property real stampScale: 1
    default property alias content: holder.data
    property bool ready: false

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    Component.onCompleted: ready = true
    onTriggerChanged: {
        if (!ready || Calm.reduceMotion)
            return
        settle.stop()
        stampScale = 1.9
        settle.start()
    }

    Item {
        id: holder
        width: root.width
        height: root.height
        scale: root.stampScale
    }
    NumberAnimation {
        id: settle
        target: root; property: "stampScale"; to: 1; duration: 200; easing.type: Easing.InOutCubic
    }
}
