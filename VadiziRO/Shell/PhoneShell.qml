import QtQuick
import VadiziRO

// The signed-in layout of a phone's screen or a window too narrow for the
// desktop shell: the home stack while the home layout is available, else the
// page of the selected tab under a floating tab bar; the toast just above
// the bar; the account and the model's sheets over it.
Item {
    id: root
    objectName: "phoneShell"
    // The conversation's composer has the keyboard; the talk page sets it.
    property bool chatFocused: false
    readonly property bool barShown: ShellNav.layoutKnown && !ShellNav.homeLayout
                                     && !(AppModel.selectedTab === AppNav.Tab.Talk && chatFocused)

    PageHost {
        objectName: "phonePage"
        anchors.fill: parent
        kind: ShellNav.phonePageKind
        pageId: ShellNav.phonePageId
    }

    Column {
        id: column
        objectName: "phoneColumn"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ShellNav.homeLayout ? 76 : 6
        spacing: 10
        width: Math.min(root.width - 40, 560)

        Toast {
            id: toast
            objectName: "phoneToast"
            readonly property bool shown: AppModel.hasToast
            width: column.width
            height: shown ? implicitHeight : 0
            visible: shown
            function report() {
                if (shown)
                    AppModel.noteToastFrame(mapToItem(null, 0, 0, width, height))
            }
            onYChanged: report()
            onHeightChanged: report()
            onShownChanged: report()
        }
        FloatingTabBar {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.barShown
        }
    }

    // The account of the tab layout; the home stack shows its own.
    AccountSheetSlot {
        objectName: "phoneAccountSheet"
        anchors.fill: parent
        shown: !ShellNav.homeLayout && AppModel.showAccount
    }

    // The home stack presents its own sheets.
    SheetHost {
        anchors.fill: parent
        hosts: !ShellNav.homeLayout
    }

    // The groups' ties to the application state and their create-group sheet.
    GroupsChrome {
        anchors.fill: parent
    }
}
