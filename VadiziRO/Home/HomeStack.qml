import QtQuick
import VadiziRO

// The home layout: the home page at the root and the page the model's route
// names above it (a goal's page, a group's chat, the assistant's page), with
// the sheet the model names and the account over both. It keeps no
// navigation of its own: everything reads and writes AppModel.
Item {
    id: root
    objectName: "homeStack"
    width: parent ? parent.width : 900
    height: parent ? parent.height : 760
    // A page stands over the home page.
    readonly property bool stacked: AppModel.routeDepth > 0
    readonly property int topKind: AppModel.routeTopKind
    readonly property string topId: AppModel.routeTopId
    // Goals as a list at every text size (the window sets it; a phone shows faces).
    property bool goalsAsList: false
    // A goal's page presents its own step and settings sheets.
    readonly property bool goalHostsSheet: topKind === AppNav.Place.Goal && topId.length > 0
                                           && AppModel.sheetGoalId === topId

    CalmBackground {
        anchors.fill: parent
    }

    // Made afresh whenever the route empties, so it arrives with a fresh hold.
    Loader {
        id: homeLoader
        objectName: "homePageLoader"
        anchors.fill: parent
        active: !root.stacked
        // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
        // qmllint disable unqualified
        sourceComponent: HomePage {
            goalsAsList: root.goalsAsList
            // The stack stands alone, with no sidebar beside it.
            groupsShown: true
        }
        // qmllint enable unqualified
    }

    Item {
        id: pushed
        objectName: "pushedPage"
        anchors.fill: parent
        visible: root.stacked

        // Back, the page's title, and an open goal's settings.
        Item {
            id: bar
            width: parent.width
            height: 52
            ActionButton {
                id: back
                objectName: "homeBack"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: Math.max(44, implicitContentWidth + 16)
                implicitHeight: 44
                Accessible.role: Accessible.Button
                Accessible.name: HomeWords.back
                onClicked: AppModel.home.goBack()
                contentItem: Row {
                    spacing: 4
                    leftPadding: 8
                    CalmIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "chevron.left"
                        color: Calm.jadeText
                    }
                    CalmText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: HomeWords.back
                        font: Calm.body
                        color: Calm.jadeText
                        wrapMode: Text.NoWrap
                    }
                }
            }
            CalmText {
                objectName: "homePageTitle"
                anchors.centerIn: parent
                // Centred between Back and the settings button (when it shows).
                readonly property real room: parent.width - 2 * (Math.max(back.width, settings.visible ? settings.width : 0) + 24)
                width: Math.max(0, Math.min(implicitWidth, room))
                // With no room for a few letters (a narrow window at a large
                // text size) the bar leaves the title to the page's own heading:
                // a text with no width is not elided and ran over the buttons.
                visible: room >= 4 * font.pixelSize
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
                // The goal's title, the group's name, the assistant's name.
                text: ShellNav.placeTitle
                font: Calm.bodyStrong
                Accessible.role: Accessible.Heading
            }
            CalmButton {
                id: settings
                objectName: "homeGoalSettings"
                visible: root.topKind === AppNav.Place.Goal && ShellNav.goalSettingsShown
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                kind: Buttons.Kind.Quiet
                text: GoalsWords.goalSettings
                onClicked: ShellNav.openGoalSettings()
            }
        }
        Loader {
            objectName: "pushedPageLoader"
            anchors.top: bar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            sourceComponent: root.topKind === AppNav.Place.Chief ? chiefPage
                           : root.topKind === AppNav.Place.Goal ? goalPage
                           : root.topKind === AppNav.Place.Group ? groupPage : emptyPage
        }
    }

    Component {
        id: chiefPage
        ChiefPage {}
    }
    // The open goal's page, one column unless the window is wide; a goal
    // that is not open shows where it went.
    // qmllint disable unqualified
    Component {
        id: goalPage
        GoalSplit {
            goalId: root.topId
            windowWidth: root.width
        }
    }
    // A group opens on its chat.
    Component {
        id: groupPage
        PageHost {
            objectName: "homeGroupPage"
            kind: AppNav.Page.Group
            pageId: root.topId
        }
    }
    // qmllint enable unqualified
    Component {
        id: emptyPage
        Item {}
    }

    AccountSheetSlot {
        objectName: "homeAccountSheet"
        anchors.fill: parent
        shown: AppModel.showAccount
    }

    SheetHost {
        objectName: "homeSheetHost"
        anchors.fill: parent
        hosts: !root.goalHostsSheet
    }
}
