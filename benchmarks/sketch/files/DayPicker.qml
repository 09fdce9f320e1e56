import QtQuick
import QtQuick.Controls.Basic

SheetSurface {
    title: "Pick a day"
    Row {
        spacing: 8
        ToolbarButton { text: "‹" }
        PlainLabel { text: "December"; font.bold: true }
        ToolbarButton { text: "›" }
    }
    MonthGrid {}
    CalmButton { text: "Done" }
}
