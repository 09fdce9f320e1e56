pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// A small menu of text buttons on a card, opened under (or over) the control
// that owns it. Each entry: {key, label, destructive, act}; the key names its
// button, and picking one closes the menu and runs its `act`.
MenuPopup {
    id: menu
    objectName: "entryMenu"
    property var entries: []

    padding: 6
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    contentItem: Column {
        Repeater {
            model: menu.entries
            delegate: EntryMenuButton {
                objectName: menu.objectName + "_" + modelData.key
                onClicked: {
                    // From the list itself, where each entry keeps its function.
                    const act = menu.entries[index].act
                    menu.close()
                    act()
                }
            }
        }
    }
}
