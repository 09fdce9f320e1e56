import QtQuick

// A row of items centred in the room a control gives its content; its own
// size is the row's. The face of a button with an icon beside its label.
Item {
    default property alias content: row.data
    property alias spacing: row.spacing
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Row {
        id: row
        anchors.centerIn: parent
    }
}
