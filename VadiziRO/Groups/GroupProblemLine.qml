import QtQuick
import VadiziRO

// A failure sentence of a group sheet, read as "Problem: " and the sentence.
CalmText {
    property string prefix
    visible: text.length > 0
    font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
    color: Calm.alert
    Accessible.name: prefix + text
}
