import QtQuick
import QtQuick.Controls.Basic as C
import VadiziRO

// The pages' indeterminate progress, centred across the column.
Item {
    objectName: "learningSpinner"
    width: parent ? parent.width : 40
    height: 48
    C.BusyIndicator {
        anchors.centerIn: parent
        running: parent.visible
        Accessible.name: LearningWords.loading
    }
}
