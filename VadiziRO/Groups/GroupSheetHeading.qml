import QtQuick
import VadiziRO

// The heading of a group sheet: its title over one line.
Column {
    id: root
    property string title
    property string line
    spacing: 6

    CalmText {
        objectName: "sheetTitle"
        width: root.width
        text: root.title
        font: Calm.font(Calm.Semibold, Calm.Title, 28, Calm.textScale)
        Accessible.role: Accessible.Heading
    }
    CalmText {
        objectName: "sheetLine"
        width: root.width
        text: root.line
        font: Calm.subhead
        color: Calm.slate
    }
}
