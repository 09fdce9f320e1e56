import QtQuick
import VadiziRO

// The sections of a group's page over the page's one helpers-and-tasks
// model: the picker, the chat (always built, so its draft and place stay
// while another section shows) and the Tasks and Helpers tabs. Those tabs
// are views of their own, loaded by file name. It loads the group's helpers when it comes on
// screen, except for a guest.
Item {
    id: root
    objectName: "groupAgentsHost"
    property var pageData
    // A GroupPageData.Part; the picker lists the parts in their order.
    property int tab: GroupPageData.Part.Chat
    readonly property bool limited: pageData.limited
    readonly property bool chatShown: limited || tab === GroupPageData.Part.Chat

    Component.onCompleted: pageData.loadHelpers()
    Connections {
        target: root.pageData
        function onHelpersAvailableChanged() {
            if (!root.pageData.helpersAvailable && root.tab === GroupPageData.Part.Helpers)
                root.tab = GroupPageData.Part.Chat
        }
    }

    Item {
        id: pickerRow
        visible: !root.limited
        width: parent.width
        height: visible ? picker.height + 20 : 0
        GroupSectionPicker {
            id: picker
            x: root.tab === GroupPageData.Part.Chat ? 20 : Math.max(20, (root.width - 720 * Calm.textScale) / 2 + 20)
            y: 10
            tab: root.tab
            helpers: root.pageData.helpersAvailable
            onChosen: t => root.tab = t
        }
    }

    Item {
        id: sections
        y: pickerRow.height
        width: parent.width
        height: parent.height - y

        GroupChat {
            id: chat
            objectName: "groupChat"
            anchors.fill: parent
            pageData: root.pageData
            // Hidden, not only faded: a screen reader finds nothing of it
            // while another section shows (its draft and place stay).
            visible: root.chatShown
        }
        GroupSectionSlot {
            anchors.fill: parent
            view: "GroupTasksTab"
            shown: !root.limited && root.tab === GroupPageData.Part.Tasks
            pageData: root.pageData
        }
        GroupSectionSlot {
            anchors.fill: parent
            view: "GroupHelpersTab"
            shown: !root.limited && root.tab === GroupPageData.Part.Helpers
            pageData: root.pageData
        }
    }
}
