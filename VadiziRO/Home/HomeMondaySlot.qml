import QtQuick
import VadiziRO

// Where the Monday line of the home page goes; it keeps quiet while another
// special line (first launch, time away) shows.
MondayLineView {
    objectName: "homeMondaySlot"
}
