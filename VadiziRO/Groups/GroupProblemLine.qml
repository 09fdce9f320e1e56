import QtQuick
import VadiziRO

// A failure sentence of a group sheet, read as "Problem: " and the sentence.
CalmText {
    property string prefix
    visible: text.length > 0
    font: Calm.subhead
    color: Calm.alert
    Accessible.name: prefix + text
}
