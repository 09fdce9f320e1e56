// The home sketch with what the home screen needs, all together: split into
// files as ../files is (76: a count badge and a row's rule added), the app's
// item count at its first frame (327; the goal rows' painted faces stand for
// ../items.qml's ring and badge items, so the sidebar has 17 rows), its
// bundled faces in its thirteen weights and sizes (as ../fonts.qml,
// `empty_window --fonts DIR`), painted faces and shadows (as ../painted.qml,
// `--painted`) and accessible names and roles (as ../accessible.qml). Run as `empty_window --fonts DIR --painted Main.qml`.
import QtQuick
import QtQuick.Window

Window {
    width: 1120
    height: 800
    visible: true

    WindowShell { anchors.fill: parent }
    LaterParts { id: later }
}
