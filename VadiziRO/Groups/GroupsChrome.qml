import QtQuick
import VadiziRO

// What the window's sidebar carries for the groups: the groups model follows
// whether the application is active (so its list and chat loops run only
// then, whatever is on screen), the list loads when the sidebar comes, and
// the create-group sheet shows while the model asks for it.
Item {
    id: root
    objectName: "groupsChrome"
    readonly property url createSource: GroupWords.viewSource("CreateGroupSheet")

    GroupsActivity {}

    Loader {
        objectName: "createSheetSlot"
        anchors.fill: parent
        active: AppModel.groups.showCreate && root.createSource.toString().length > 0
        source: root.createSource.toString().length > 0 ? root.createSource : ""
    }
}
