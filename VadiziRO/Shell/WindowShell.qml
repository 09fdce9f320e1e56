import QtQuick
import QtQuick.Controls
import VadiziRO

// The signed-in window: a sidebar (the home sidebar while the home layout is
// available, else the tab sidebar) beside the detail pane with its toolbar,
// the page the model's navigation state names, the toast, the connect-apps
// sheet, and over everything the sheet the model names and the create-group
// sheet. Pages and sheets come from the PageTable.
Item {
    id: root
    objectName: "windowShell"

    SplitView {
        id: split
        objectName: "windowSplit"
        anchors.fill: parent
        orientation: Qt.Horizontal
        handle: Rectangle {
            implicitWidth: 1
            color: Calm.divider
        }

        Loader {
            objectName: "sidebar"
            SplitView.minimumWidth: 200
            SplitView.preferredWidth: 230
            SplitView.maximumWidth: 300
            sourceComponent: ShellNav.homeLayout ? homeSidebar : tabSidebar
        }
        Component {
            id: homeSidebar
            HomeSidebar {}
        }
        Component {
            id: tabSidebar
            TabSidebar {}
        }

        Item {
            id: detail
            objectName: "detail"
            SplitView.fillWidth: true
            SplitView.minimumWidth: 0

            Item {
                id: toolbar
                objectName: "toolbar"
                width: parent.width
                height: 52
                CalmText {
                    wrapMode: Text.NoWrap
                    objectName: "windowTitle"
                    anchors.left: parent.left
                    anchors.leftMargin: 20
                    anchors.right: buttons.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: ShellNav.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Calm.heading
                    color: Calm.ink
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Row {
                    id: buttons
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    // The primary-action place: an open goal's settings.
                    CalmButton {
                        objectName: "goalSettingsButton"
                        visible: ShellNav.goalSettingsShown
                        anchors.verticalCenter: parent.verticalCenter
                        kind: "quiet"
                        text: GoalsWords.goalSettings
                        onClicked: ShellNav.openGoalSettings()
                    }
                    ToolbarButton {
                        objectName: "accountButton"
                        visible: ShellNav.homeLayout
                        symbol: "person.crop.circle"
                        text: ShellNav.texts.account
                        onClicked: ShellNav.showAccount()
                    }
                    ToolbarButton {
                        objectName: "refreshButton"
                        symbol: "arrow.clockwise"
                        text: ShellNav.texts.refresh
                        tip: ShellNav.refreshTip
                        onClicked: ShellNav.refresh()
                    }
                }
            }

            Item {
                id: content
                objectName: "detailContent"
                anchors.top: toolbar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                GoalSplit {
                    anchors.fill: parent
                    visible: ShellNav.page === "goal"
                    goalId: visible ? ShellNav.pageId : ""
                    windowWidth: root.width
                }
                PageHost {
                    objectName: "detailPage"
                    anchors.fill: parent
                    visible: ShellNav.page !== "goal"
                    page: visible ? ShellNav.page : ""
                    pageId: ShellNav.pageId
                    // The account page after this device signed out.
                    onCloseAsked: if (page === "account") AppModel.showAccount = false
                }
            }

            // The toast, at most 560 wide, 18 above the bottom; it reports where it is.
            Toast {
                id: toast
                objectName: "toast"
                readonly property bool shown: AppModel.hasToast
                width: Math.min(detail.width - 40, 560)
                height: implicitHeight
                x: (detail.width - width) / 2
                // Only coming and going moves it; a resize does not.
                property real slide: shown || Calm.reduceMotion ? 0 : height + 18
                y: detail.height - 18 - height + slide
                visible: opacity > 0
                opacity: shown ? 1 : 0
                Behavior on slide {
                    enabled: !Calm.reduceMotion
                    SpringAnimation { spring: 4; damping: 1; epsilon: 0.5 }
                }
                Behavior on opacity {
                    NumberAnimation { duration: Calm.reduceMotion ? 150 : 250; easing.type: Easing.OutQuad }
                }
                function report() {
                    if (shown)
                        AppModel.noteToastFrame(mapToItem(null, 0, 0, width, height))
                }
                onXChanged: report()
                onYChanged: report()
                onWidthChanged: report()
                onHeightChanged: report()
                onShownChanged: report()
            }

            Popup {
                id: connectSheet
                objectName: "connectAppsSheet"
                parent: Overlay.overlay
                modal: true
                anchors.centerIn: parent
                width: Math.min(600, root.width - 40)
                height: Math.min(620, root.height - 40)
                closePolicy: Popup.CloseOnEscape
                onClosed: if (AppModel.showConnectApps) AppModel.markConnectSeen()
                Component.onCompleted: if (AppModel.showConnectApps) open()
                Connections {
                    target: AppModel
                    function onShowConnectAppsChanged() {
                        if (AppModel.showConnectApps)
                            connectSheet.open()
                        else
                            connectSheet.close()
                    }
                }
                background: CardSurface {
                    radius: 24
                }
                contentItem: PageHost {
                    objectName: "connectAppsPageHost"
                    page: connectSheet.visible ? "connectApps" : ""
                }
            }
        }
    }

    // A goal's page presents its own step and settings sheets.
    SheetHost {
        anchors.fill: parent
        hosts: !(ShellNav.page === "goal"
                 && (AppModel.sheet === "add/" + ShellNav.pageId || AppModel.sheet === "settings/" + ShellNav.pageId))
    }

    // The home layout's account, as a sheet over the whole window.
    Loader {
        objectName: "accountSheetHost"
        anchors.fill: parent
        active: ShellNav.accountSheet
        sourceComponent: AccountSheet {
            onDone: AppModel.showAccount = false
        }
    }

    // The groups' ties to the application state and their create-group sheet.
    GroupsChrome {
        anchors.fill: parent
    }
}
