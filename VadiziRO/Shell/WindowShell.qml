import QtQuick
import QtQuick.Controls.Basic
import VadiziRO

// The signed-in window: a sidebar (the home sidebar while the home layout is
// available, else the tab sidebar) beside the detail pane with its toolbar,
// the page the model's navigation state names, the connect-apps sheet, the
// sheet the model names and the create-group sheet, and over everything the
// toast. Pages and sheets come from the PageTable.
Item {
    id: root
    objectName: "windowShell"
    // Where a goal's page puts its own sheets: over the whole window.
    readonly property Item goalSheetLayer: goalSheets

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
            // Wider with bigger text, so that a group's or a goal's words are not broken inside.
            SplitView.preferredWidth: Math.min(300, 230 * Calm.textScale)
            SplitView.maximumWidth: 300
            sourceComponent: !ShellNav.layoutKnown ? null : ShellNav.homeLayout ? homeSidebar : tabSidebar
        }
        Component {
            id: homeSidebar
            HomeSidebar {}
        }
        // The tab layout's sidebar, loaded by its file when that layout shows.
        Component {
            id: tabSidebar
            Loader {
                source: PageTable.source(AppNav.Page.TabSidebar)
            }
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
                // A long title at a large text size wraps, and the bar grows with it.
                height: Math.max(52, windowTitle.implicitHeight + 16)
                CalmText {
                    id: windowTitle
                    objectName: "windowTitle"
                    anchors.left: parent.left
                    anchors.leftMargin: 20
                    anchors.right: buttons.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: ShellNav.title
                    textFormat: Text.PlainText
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
                    // The primary-action place: an open goal's settings, made
                    // only while it shows (synchronous, in the turn a goal opens).
                    Loader {
                        active: ShellNav.goalSettingsShown
                        visible: active
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: CalmButton {
                            objectName: "goalSettingsButton"
                            kind: Buttons.Kind.Quiet
                            text: GoalsWords.goalSettings
                            onClicked: ShellNav.openGoalSettings()
                        }
                    }
                    ToolbarButton {
                        objectName: "accountButton"
                        visible: ShellNav.homeLayout
                        symbol: "person.crop.circle"
                        text: ShellWords.account
                        onClicked: ShellNav.showAccount()
                    }
                    ToolbarButton {
                        objectName: "refreshButton"
                        symbol: "arrow.clockwise"
                        text: ShellWords.refresh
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
                // Until the first home read says which layout this is; made
                // from its file only while it shows (a warm start knows it).
                PartLoader {
                    wanted: !ShellNav.layoutKnown
                    visible: wanted
                    x: 20
                    y: 20
                    width: parent.width - 40
                    part: Qt.resolvedUrl("../Controls/SkeletonLines.qml")
                    props: ({ objectName: "layoutLoading", lines: 4, label: ShellWords.loadingLayout })
                }
                GoalSlot {
                    anchors.fill: parent
                    windowWidth: root.width
                }
                PageHost {
                    objectName: "detailPage"
                    anchors.fill: parent
                    visible: ShellNav.pageKind !== AppNav.Page.Goal
                    kind: visible ? ShellNav.pageKind : AppNav.Page.None
                    pageId: ShellNav.pageId
                    // The account page after this device signed out.
                    onCloseAsked: if (ShellNav.pageKind === AppNav.Page.Account) AppModel.showAccount = false
                }
            }

            // A sheet as every other: it takes the keyboard as it opens, Escape
            // closes it, Tab stays in it, and what opened it takes the keyboard back.
            // Made the first time it is asked for, in that turn, and kept.
            KeptLoader {
                wanted: AppModel.learning.showConnectApps
                // A popup stands in an item of the window.
                sourceComponent: Item {
                    SheetPopup {
                        id: connectSheet
                        objectName: "connectAppsSheet"
                        title: AccountWords.connectYourApps
                        // Its parent, the window's overlay, is as wide as the shell.
                        width: Math.min(600, (parent ? parent.width : 0) - 40)
                        height: Math.min(620, connectSheet.room)
                        onClosed: if (AppModel.learning.showConnectApps) AppModel.learning.markConnectSeen()
                        Component.onCompleted: if (AppModel.learning.showConnectApps) open()
                        Connections {
                            target: AppModel.learning
                            function onConnectAppsShownChanged() {
                                if (AppModel.learning.showConnectApps)
                                    connectSheet.open()
                                else
                                    connectSheet.close()
                            }
                        }
                        // Edge to edge under the page, so nothing behind shows at its foot.
                        padding: 0
                        background: SheetSurface {}
                        contentItem: PageHost {
                            objectName: "connectAppsPageHost"
                            // The popup's own frame cannot be named: its content is the named dialog.
                            Accessible.role: Accessible.Dialog
                            Accessible.name: connectSheet.accessibleName
                            kind: connectSheet.visible ? AppNav.Page.ConnectApps : AppNav.Page.None
                        }
                    }
                }
            }
        }
    }

    // The home layout's account, as a sheet over the whole window.
    AccountSheetSlot {
        objectName: "accountSheetHost"
        anchors.fill: parent
        shown: ShellNav.accountSheet
    }

    // Over the account sheet: the learning pages open from it. A goal's page
    // presents its own step and settings sheets.
    SheetHost {
        anchors.fill: parent
        hosts: !ShellNav.goalHostsSheet
    }

    // A goal's settings, its new step and its finish view: the goal's page
    // presents them, as sheets of the window, centred over all of it.
    Item {
        id: goalSheets
        objectName: "goalSheetLayer"
        anchors.fill: parent
    }

    // The groups' ties to the application state and their create-group sheet.
    GroupsChrome {
        anchors.fill: parent
    }

    // The toast, over every sheet, centred under the detail pane. Made with
    // the first toast, in that turn, and kept. Made from its file, which the
    // window's first load then need not read: a popup, so not the loader's item.
    KeptLoader {
        wanted: AppModel.hasToast
        // The toast reads each toast out as it comes: it came too late to hear this one.
        onLoaded: if (late) Announcer.announce(AppModel.toastText)
        place: detail
        sourceComponent: Item {
            id: holder
            Component.onCompleted: {
                const part = Qt.createComponent(Qt.resolvedUrl("ToastLayer.qml"))
                if (part.status !== Component.Ready) {
                    console.warn(part.errorString())
                    return
                }
                part.createObject(holder, { area: holder.parent ? (holder.parent as KeptLoader).place : null })
            }
        }
    }
}
