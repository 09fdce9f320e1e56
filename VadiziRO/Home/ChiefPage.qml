import QtQuick
import VadiziRO

// The assistant's own page: the conversation with a header that scrolls with
// the messages and the tray of what needs the person pinned above them.
Item {
    id: root
    objectName: "chiefPage"
    width: parent ? parent.width : 900
    height: parent ? parent.height : 700

    CalmBackground {
        anchors.fill: parent
    }
    NeedsYouTray {
        id: tray
        width: root.width
        // At most about half a short page, so the conversation keeps its room.
        maxListHeight: Math.min(320, Math.max(120, root.height * 0.45))
    }
    ChiefChatSlot {
        anchors.top: tray.bottom
        anchors.bottom: parent.bottom
        width: root.width
        topView: Component {
            ChiefPageHeader {}
        }
    }
}
