import QtQuick
import VadiziRO

// Where the conversation view goes on the assistant's page: `topView` scrolls as
// the first element before the messages.
Item {
    id: root
    objectName: "chiefChatSlot"
    property Component topView: null

    TalkPage {
        topView: root.topView
    }
}
