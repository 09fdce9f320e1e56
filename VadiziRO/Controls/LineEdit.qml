import QtQuick

// The editor of every field that takes one line of words. It is a stop of
// Tab, as every other field: a bare TextInput is not, so Tab never reached
// it, and Tab from one that had the keyboard left the sheet it was in.
TextInput {
    activeFocusOnTab: enabled
    selectByMouse: true
    Accessible.role: Accessible.EditableText
}
