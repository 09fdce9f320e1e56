import QtQuick
import VadiziRO

// A full-width card of the learning pages holding a column of its own.
CalmCard {
    id: card
    property real spacing: 6
    default property alias rows: inner.data
    width: parent ? parent.width : implicitWidth
    Column {
        id: inner
        width: card.width - 2 * card.padding
        spacing: card.spacing
    }
}
