// The home sketch split into files as the app is, one file per part, in a
// plain directory: the same window and items as benchmarks/home_sketch.qml
// (less the toolbar's repeater: 220),
// from 43 files of parts it makes, 30 more it loads and does not make yet
// (the parts a start names but shows later, as the app's window does) and
// the one that holds those (74, as many as the app's window loads of its own).
import QtQuick
import QtQuick.Window

Window {
    width: 1120
    height: 800
    visible: true

    WindowShell { anchors.fill: parent }
    LaterParts { id: later }
}
