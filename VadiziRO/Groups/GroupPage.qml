import QtQuick
import VadiziRO

// One group's page: the header with its people, invitation and leaving, then
// under it the sections (chat, tasks, helpers) and, in a window 900 points
// wide or more, the people column beside them. A loading card or a failure card
// stands in while the group is not there. The community rules come up once.
// Everything comes from AppModel.groups through the page's state.
Item {
    id: root
    objectName: "groupPage"
    required property string groupId
    property int part: GroupPageData.Part.Chat
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property bool wide: windowWidth >= 900
    readonly property alias pageData: groupData

    GroupPageData {
        id: groupData
        groups: AppModel.groups
        defaults: AppModel.defaults
        groupId: root.groupId
        onLeft: AppModel.openHome()
    }
    Component.onCompleted: groupData.setOnScreen(visible)
    onVisibleChanged: groupData.setOnScreen(visible)
    Component.onDestruction: groupData.setOnScreen(false)

    // ---- loading
    Item {
        objectName: "groupLoading"
        visible: groupData.shown === GroupPageData.Loading
        x: 20
        y: 20
        width: Math.min(parent.width - 40, 520 * Calm.textScale)
        CalmCard {
            width: parent.width
            height: implicitHeight
            SkeletonLines {
                width: parent.width
                lines: 3
                label: GroupWords.loadingGroup
            }
        }
    }

    // ---- failure
    Item {
        visible: groupData.shown === GroupPageData.Failure
        x: 20
        y: 20
        width: Math.min(parent.width - 40, 520 * Calm.textScale)
        NoteCard {
            objectName: "groupFailure"
            width: parent.width
            height: implicitHeight
            text: groupData.failureText
            action: groupData.failureAction
            onActed: groupData.failureGoesHome ? AppModel.openHome() : groupData.open()
        }
    }

    // ---- the group
    Loader {
        id: content
        objectName: "groupContent"
        anchors.fill: parent
        active: groupData.shown === GroupPageData.Content
        // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
        // qmllint disable unqualified
        sourceComponent: Item {
            GroupPageHeader {
                id: header
                width: parent.width
                pageData: groupData
                narrow: !root.wide
                onPeopleTapped: peoplePopup.open()
                onLeaveTapped: leaveConfirm.open()
            }
            Rectangle {
                id: divider
                y: header.height
                width: header.width
                height: 1
                color: Calm.divider
            }
            GroupAgentsHost {
                id: host
                y: divider.y + 1
                width: parent.width - (root.wide ? people.width + 1 : 0)
                height: parent.height - y
                pageData: groupData
                tab: root.part
            }
            Rectangle {
                visible: root.wide
                x: people.x - 1
                y: people.y
                width: 1
                height: people.height
                color: Calm.divider
            }
            PeoplePanel {
                id: people
                visible: root.wide
                x: parent.width - width
                y: host.y
                width: root.wide ? 280 * Calm.textScale : 0
                height: parent.height - y
                pageData: groupData
            }
            GroupMenuPanel {
                id: peoplePopup
                objectName: "peoplePopup"
                x: header.width - width - 20
                y: 22 + 44 + 6
                width: 300
                height: 380
                PeoplePanel {
                    objectName: "peoplePopupPanel"
                    anchors.fill: parent
                    pageData: groupData
                }
            }
            GroupConfirm {
                id: leaveConfirm
                objectName: "leaveConfirm"
                title: GroupWords.leaveQuestion
                message: groupData.leaveBody
                action: GroupWords.leaveGroup
                cancelLabel: GroupWords.stay
                onConfirmed: groupData.leave()
            }
        }
        // qmllint enable unqualified
    }

    // The invite sheet is a view of its own; it shows while the model asks for
    // it and the person may invite here. Closing it clears the model's ask, so
    // it does not come back on the next page.
    SheetSlot {
        id: inviteSlot
        objectName: "inviteSheetSlot"
        readonly property url sheet: GroupWords.viewSource("InviteSheet")
        anchors.fill: parent
        shown: AppModel.groups.showInvite && groupData.canInvite
        source: sheet
    }
    Connections {
        target: inviteSlot.item
        function onCloseRequested() { AppModel.groups.showInvite = false }
    }

    CommunityRules {
        id: rules
        onAccepted: groupData.acceptRules()
    }
    Connections {
        target: groupData
        function onShowRulesChanged() { root.showRules() }
    }
    function showRules() {
        // Before the page is in a window there is nothing to open over; the
        // timer below asks again once it is.
        if (!root.Window.window)
            return
        if (groupData.showRules)
            rules.open()
        else
            rules.close()
    }
    Timer {
        // After the window has its overlay.
        interval: 0
        running: true
        onTriggered: root.showRules()
    }
}
