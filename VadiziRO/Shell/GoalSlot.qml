import QtQuick
import VadiziRO

// Where the window shows a goal: its split, made when a goal first opens, in
// the same turn (a synchronous load, so nothing shows late), and kept for the
// next one. Made with its goal and width, so its first pages are the ones shown.
Loader {
    id: root
    objectName: "goalSlot"
    property real windowWidth: 0
    readonly property bool shown: ShellNav.pageKind === AppNav.Page.Goal
    onShownChanged: make()
    Component.onCompleted: make()

    function make() {
        if (root.shown && !root.item)
            root.setSource(Qt.resolvedUrl("GoalSplit.qml"), {goalId: ShellNav.pageId, windowWidth: root.windowWidth})
    }
    onLoaded: {
        const split = root.item as GoalSplit
        split.visible = Qt.binding(() => root.shown)
        split.goalId = Qt.binding(() => root.shown ? ShellNav.pageId : "")
        split.windowWidth = Qt.binding(() => root.windowWidth)
    }
}
