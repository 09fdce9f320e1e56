import QtQuick
import VadiziRO

// What the window carries for the groups: the groups model follows whether
// the application is active (so its list and chat loops run only then,
// whatever is on screen), the list loads when the window comes, and the
// create-group sheet shows over the window while the model asks for it. The
// sheet's close (Cancel, Escape, or the made group opened) clears the ask.
Item {
    id: root
    objectName: "groupsChrome"
    readonly property url createSource: GroupWords.viewSource("CreateGroupSheet")

    GroupsActivity { groups: AppModel.groups }

    SheetSlot {
        id: createSlot
        objectName: "createSheetSlot"
        anchors.fill: parent
        focus: active
        shown: AppModel.groups.showCreate
        source: root.createSource
    }
    Connections {
        target: createSlot.item
        ignoreUnknownSignals: true
        function onCloseRequested() {
            AppModel.groups.showCreate = false
        }
    }
}
