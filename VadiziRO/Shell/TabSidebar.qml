pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The sidebar of the tab layout: Today, Goals and Talk, the groups, the update
// notice, a status note away from the ready phase, and Account at the foot.
// Rows only write the model's navigation state (through ShellNav).
SidebarFrame {
    id: root
    objectName: "tabSidebar"

    Repeater {
        model: ShellNav.sections
        SidebarRow {
            id: sectionRow
            required property int section
            required property int tab
            required property string raw
            required property string title
            required symbol
            objectName: "row_" + raw
            width: root.rowWidth
            text: title
            readonly property bool today: tab === AppNav.Tab.Today
            count: today ? ShellNav.todayCount : 0
            label: today ? ShellNav.todayLabel : title
            selected: ShellNav.selectionKind === AppNav.Place.Section && ShellNav.sectionKind === section
            onClicked: ShellNav.chooseSectionKind(sectionRow.section)
        }
    }

    foot: [
        CalmText {
            objectName: "sidebarStatusNote"
            width: root.width
            visible: text.length > 0
            leftPadding: 18
            rightPadding: 18
            topPadding: 8
            bottomPadding: 8
            text: ShellNav.statusNote
            font: Calm.footnote
            color: Calm.alert
        },
        Item {
            width: root.width
            height: 52 * Calm.textScale + 6
            SidebarRow {
                objectName: "row_account"
                x: 10
                width: parent.width - 20
                height: 52 * Calm.textScale - 12
                y: 6
                text: ShellNav.accountTitle
                symbol: ShellNav.accountSymbol
                label: ShellNav.accountTitle
                selected: ShellNav.selectionKind === AppNav.Place.Section && ShellNav.sectionKind === AppNav.Section.Account
                onClicked: ShellNav.chooseSectionKind(AppNav.Section.Account)
            }
        }
    ]
}
