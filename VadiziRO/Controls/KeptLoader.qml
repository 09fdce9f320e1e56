import QtQuick

// Loads its part the first time `wanted` holds, in that turn (synchronously), and keeps it:
// for a part the window seldom shows (a sheet, the toast), which a start need not make.
// `late` tells a part loaded after the window was made from one loaded with it.
Loader {
    property bool wanted: false
    property bool late: false
    // An item of the window the part is placed by, for a part that cannot name it itself.
    property Item place: null
    active: false
    onWantedChanged: if (wanted) active = true
    Component.onCompleted: {
        if (wanted)
            active = true
        late = true
    }
}
