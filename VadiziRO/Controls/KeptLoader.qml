import QtQuick

// Loads its part the first time `wanted` holds, in that turn (synchronously), and keeps it:
// for a part the window seldom shows (a sheet, the toast), which a start need not make.
// `late` tells a part loaded after the window was made from one loaded with it.
Loader {
    property bool wanted: false
    property bool late: false
    active: false
    onWantedChanged: if (wanted) active = true
    Component.onCompleted: {
        if (wanted)
            active = true
        late = true
    }
}
