import QtQuick
import VadiziRO

// Celebrates a goal's halfway and week-done moments on its helper's face: a
// jade glow and a double tap for each new such moment of `goalId`. With
// reduce motion the glow is skipped and the taps still counted; with
// celebrations off neither happens.
RingGlow {
    id: root
    objectName: "goalMomentPlayer"
    property string goalId
    readonly property alias tapCount: taps.tap
    readonly property alias glowCount: watch.glow

    trigger: watch.glow

    GoalMomentWatch {
        id: watch
        goalId: root.goalId
    }
    HapticPulsePlayer {
        id: taps
        pattern: "double"
        trigger: watch.glow
    }
}
