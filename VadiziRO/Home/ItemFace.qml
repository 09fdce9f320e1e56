import QtQuick
import VadiziRO

// The face of an item: its goal's helper (with the goal's progress and
// status), or the assistant's own mark when the item belongs to no goal.
Item {
    id: root
    // A card's or row's face; none, or one without a goal, shows the assistant's mark.
    property ItemFaceState face: null
    property real size: 20
    readonly property bool hasGoal: face?.hasGoal ?? false
    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    HelperMark {
        visible: root.hasGoal
        anchors.fill: parent
        size: root.size
        shape: root.face?.helperShape ?? ""
        colour: root.face?.helperColour ?? ""
        initial: root.face?.helperInitial ?? ""
        name: root.face?.helperName ?? ""
        title: root.face?.title ?? ""
        facesOn: AppModel.home.facesOn
        textScale: Calm.textScale
        progress: root.face?.fraction ?? 0
        needsYou: root.face?.needsYou ?? false
        paused: root.face?.paused ?? false
        done: root.face?.done ?? false
        muted: root.face?.muted ?? false
        reduceMotion: Calm.reduceMotion
        ringTrackColour: Calm.ringTrack
        pausedGreyColour: Calm.pausedGrey
        cardColour: Calm.card
        cardEdgeColour: Calm.cardEdge
        inkColour: Calm.ink
    }
    ChiefMark {
        visible: !root.hasGoal
        anchors.fill: parent
        size: root.size
        fillColour: Calm.chiefMarkFill
        inkColour: Calm.chiefMarkInk
    }
}
