import QtQuick
import VadiziRO

// When `isClear` turns from false to true: a dawn wash over the content and a
// double tap. Clear when first shown, or turning unclear, plays nothing.
DawnWash {
    id: root
    objectName: "allClearMoment"
    property bool isClear: false
    property int fired: 0
    readonly property alias tapCount: taps.tap
    property bool wasClear: false

    trigger: fired
    Component.onCompleted: wasClear = isClear
    onIsClearChanged: {
        if (ready && isClear && !wasClear)
            fired++
        wasClear = isClear
    }

    HapticPulsePlayer {
        id: taps
        pattern: "double"
        trigger: root.fired
    }
}
