import QtQuick
import VadiziRO

// A section's card on the account page: content padded 18 on the card surface.
Item {
    id: card
    default property alias content: column.data
    property real spacing: 10
    width: parent ? parent.width : 400
    implicitHeight: column.implicitHeight + 36
    height: implicitHeight

    CardSurface {
        anchors.fill: parent
        radius: 24
    }
    Column {
        id: column
        x: 18
        y: 18
        width: card.width - 36
        spacing: card.spacing
    }
}
