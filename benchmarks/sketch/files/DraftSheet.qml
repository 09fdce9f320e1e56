import QtQuick
import QtQuick.Controls.Basic

SheetSurface {
    title: "Waiting for you"
    DraftCard { summary: "A reply to Ines about Friday"; why: "She asked on Monday" }
    UndoBar {}
}
