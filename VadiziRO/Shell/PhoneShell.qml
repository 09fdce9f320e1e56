import QtQuick
import QtQuick.Controls
import VadiziRO

// The signed-in layout of phone-sized screens, for the clients that share
// this module (the desktop window never builds it): the home page while the
// home layout is available, else the page of the selected tab under a
// floating tab bar; the toast just above the bar; the account and the
// model's sheets over it.
Item {
    id: root
    objectName: "phoneShell"
    // The conversation's composer has the keyboard; the talk page sets it.
    property bool chatFocused: false
    readonly property bool barShown: !AppModel.homeAvailable
                                     && !(AppModel.selectedTab === "talk" && chatFocused)

    PageHost {
        objectName: "phonePage"
        anchors.fill: parent
        page: AppModel.homeAvailable ? "homeStack" : AppModel.selectedTab
    }

    Column {
        id: column
        objectName: "phoneColumn"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppModel.homeAvailable ? 76 : 6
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

    // The home stack presents its own sheets.
    SheetHost {
        anchors.fill: parent
        hosts: !AppModel.homeAvailable
    }

    Popup {
        id: accountSheet
        objectName: "phoneAccountSheet"
        parent: Overlay.overlay
        modal: true
        x: 0
        y: 40
        width: root.width
        height: root.height - 40
        closePolicy: Popup.CloseOnEscape
        onClosed: AppModel.showAccount = false
        background: CardSurface {
            radius: 24
        }
        contentItem: PageHost {
            objectName: "phoneAccountPage"
            page: accountSheet.visible ? "accountSheet" : ""
        }
        readonly property bool wanted: !AppModel.homeAvailable && AppModel.showAccount
        onWantedChanged: wanted ? open() : close()
    }
}
