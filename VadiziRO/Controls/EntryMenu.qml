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
    implicitWidth: column.implicitWidth + 12
    implicitHeight: column.implicitHeight + 12
    contentItem: Column { // qmllint disable deferred-property-id
        id: column
        Repeater {
            model: menu.entries
            delegate: CalmButton {
                id: entry
                required property var modelData
                required property int index
                objectName: menu.objectName + "_" + modelData.key
                kind: Buttons.Kind.Quiet
                text: modelData.label
                Accessible.name: modelData.label
                contentItem: CalmText {
                    text: entry.text
                    font: entry.font
                    color: entry.modelData.destructive ? Calm.alert : Calm.ink
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.NoWrap
                }
                onClicked: {
                    // From the list itself, where each entry keeps its function.
                    const act = menu.entries[entry.index].act
                    menu.close()
                    act()
                }
            }
        }
    }
}
