import QtQuick
import VadiziRO

// Where the row that opens the Wins shelf goes, under the goals. Empty until it is placed.
Item {
    objectName: "homeWinsSlot"
    visible: false
}
