import QtQuick
import VadiziRO

// The empty state of the Helpers and Tasks tabs: the orb, a title, a line,
// and optionally the caller's button.
Column {
    id: root
    objectName: "helperEmptyState"
    property string title
    property string body
    default property alias extra: more.data
    topPadding: 36
    bottomPadding: 36
    spacing: 12
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    OrbMark {
        size: 44
        anchors.horizontalCenter: parent.horizontalCenter
    }
    CalmText {
        objectName: root.objectName + "Title"
        width: root.width
        text: root.title
        horizontalAlignment: Text.AlignHCenter
        font: Calm.font(Calm.Semibold, Calm.Title2, 22, Calm.textScale)
    }
    CalmText {
        objectName: root.objectName + "Body"
        width: root.width
        text: root.body
        horizontalAlignment: Text.AlignHCenter
        font: Calm.subhead
        color: Calm.slate
    }
    Item {
        id: more
        width: childrenRect.width
        height: childrenRect.height
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
