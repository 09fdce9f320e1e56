import QtQuick
import VadiziRO

// A goal helper's face in the theme's colours, from the page's helper map.
HelperMark {
    id: mark
    objectName: "goalFace"
    property var helper: ({})
    shape: helper.shape || "pebble"
    colour: helper.colour || ""
    initial: helper.initial || ""
    name: helper.name || ""
    title: helper.goalTitle || ""
    textScale: Calm.textScale
    reduceMotion: Calm.reduceMotion
    ringTrackColour: Calm.ringTrack
    pausedGreyColour: Calm.pausedGrey
    cardColour: Calm.opaqueCard
    cardEdgeColour: Calm.cardEdge
    inkColour: Calm.ink
    Accessible.ignored: true
}
