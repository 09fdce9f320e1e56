import QtQuick
import VadiziRO

// A wrapping plain-text line as wide as its column.
CalmText {
    width: parent ? parent.width : implicitWidth
    Accessible.name: text
}
