import QtQuick
import VadiziRO

// The sheet host's panel for a plain page, over its dim, with the hold that
// keeps Tab inside it: the host makes it with the first such page and keeps it.
Item {
    id: panel
    property bool shown: false
    // The page's title, for a screen reader.
    property string title
    property int kind: AppNav.Sheet.None
    readonly property Item body: body
    readonly property KeyboardHold hold: hold

    SheetDim {
        anchors.fill: parent
        visible: panel.shown
    }
    KeyboardHold {
        id: hold
        scope: body
        active: panel.shown
    }
    Item {
        objectName: "sheetPanel"
        visible: panel.shown
        // A screen reader hears a sheet opened over the window, named by its page's title.
        Accessible.role: Accessible.Dialog
        Accessible.name: panel.shown ? panel.title : ""
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.round(Math.max(20, (panel.height - height) / 2))
        readonly property size wanted: PageTable.sheetSize(panel.kind)
        width: Math.min(wanted.width * Calm.textScale, panel.width - 40)
        height: Math.min(wanted.height, panel.height - 40)
        DialogSurface {
            anchors.fill: parent
        }
        Item {
            id: body
            anchors.fill: parent
            anchors.margins: 1
            clip: true
        }
    }
}
