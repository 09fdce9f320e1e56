import QtQuick
import VadiziRO

// The small print at the foot of the home sidebar: whose assistant this is,
// and the status note (alert colour away from the ready phase).
Column {
    objectName: "sidebarFooter"
    leftPadding: 18
    rightPadding: 18
    topPadding: 14
    bottomPadding: 14
    spacing: 4
    Accessible.role: Accessible.StaticText
    // The two lines read as one, either alone when the other is empty.
    Accessible.name: ShellNav.footerNote.length === 0 ? ShellNav.assistantLine
        : ShellNav.assistantLine.length === 0 ? ShellNav.footerNote
        : ShellNav.assistantLine + ". " + ShellNav.footerNote

    CalmText {
        objectName: "footerAssistant"
        width: parent.width - 36
        visible: text.length > 0
        text: ShellNav.assistantLine
        font: Calm.footnote
        maximumLineCount: 2
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    CalmText {
        objectName: "footerNote"
        width: parent.width - 36
        visible: text.length > 0
        text: ShellNav.footerNote
        font: Calm.footnote
        color: ShellNav.footerNoteAlert ? Calm.alert : Calm.slate
        Accessible.ignored: true
    }
}
