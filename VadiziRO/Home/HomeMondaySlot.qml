import QtQuick
import VadiziRO

// Where the Monday line of the home page goes; it keeps quiet while another
// special line (first launch, time away) shows. Empty until it is placed.
Item {
    objectName: "homeMondaySlot"
    property bool otherLineShowing: false
    visible: false
}
