import QtQuick
import VadiziRO

// The top of a group's page: its name, what it is for, how many people and
// the person's own role, the note of the last action that did not go, and
// the People, Invite and More controls. When the row is short of room the
// buttons first drop People's label, then Invite's; the words keep at least
// 200 points.
Item {
    id: root
    objectName: "groupHeader"
    property var pageData
    property bool narrow: true // the people column is not beside the page
    signal peopleTapped(Item button)
    signal leaveTapped()

    readonly property real leadFloor: 200
    readonly property real room: width - 40
    readonly property bool peopleShown: narrow && pageData.memberCount > 0
    readonly property real moreWidth: pageData.canLeave ? 44 + 8 : 0
    function actionsWidth(peopleIcon, inviteIcon) {
        let w = moreWidth
        if (peopleShown)
            w += (peopleIcon ? people.iconWidth : people.labelledWidth) + 8
        if (pageData.canInvite)
            w += (inviteIcon ? invite.iconWidth : invite.labelledWidth) + 8
        return Math.max(0, w - 8)
    }
    // full, then People folded, then both folded.
    readonly property int level: leadFloor + 16 + actionsWidth(false, false) <= room ? 0
                               : leadFloor + 16 + actionsWidth(true, false) <= room ? 1 : 2
    // Too narrow even for the symbols beside the words (a phone's width):
    // the buttons go under them, at the row's end, inside the page.
    readonly property bool stacked: leadFloor + 16 + actionsWidth(true, true) > room

    implicitHeight: (stacked ? lead.implicitHeight + 12 + actions.height : Math.max(lead.implicitHeight, actions.height))
                    + 22 + 14

    Column {
        id: lead
        x: 20
        y: 22
        // Never under the floor; a row too narrow even for the symbols puts them under the words.
        width: root.stacked ? root.room : Math.max(root.leadFloor, root.room - (actions.width > 0 ? actions.width + 16 : 0))
        spacing: 4
        CalmText {
            objectName: "groupName"
            width: parent.width
            text: root.pageData.name
            font: Calm.font(Calm.Semibold, Calm.Title, 26, Calm.textScale)
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        CalmText {
            objectName: "groupDescription"
            visible: text.length > 0
            width: parent.width
            text: root.pageData.description
            font: Calm.subhead
            color: Calm.slate
        }
        Row {
            spacing: 8
            topPadding: 2
            CalmText {
                objectName: "groupMembers"
                anchors.verticalCenter: parent.verticalCenter
                text: root.pageData.membersText
                wrapMode: Text.NoWrap
                font: Calm.footnote
                color: Calm.slate
            }
            RoleChip {
                objectName: "groupRole"
                anchors.verticalCenter: parent.verticalCenter
                rank: root.pageData.rank
                title: root.pageData.rankTitle
            }
        }
        CalmText {
            objectName: "actionNote"
            visible: text.length > 0
            width: parent.width
            text: root.pageData.actionNote
            font: Calm.footnote
            color: Calm.alert
        }
    }

    Row {
        id: actions
        objectName: "headerActions"
        x: root.stacked ? root.width - 20 - width : Math.max(lead.x + lead.width + 16, root.width - 20 - width)
        y: root.stacked ? lead.y + lead.implicitHeight + 12 : 22
        spacing: 8
        HeaderButton {
            id: people
            objectName: "peopleButton"
            visible: root.peopleShown
            kind: Buttons.Kind.Secondary
            title: GroupWords.people
            symbol: "person.2"
            iconOnly: root.level > 0
            onClicked: root.peopleTapped(people)
        }
        HeaderButton {
            id: invite
            objectName: "inviteButton"
            visible: root.pageData.canInvite
            kind: Buttons.Kind.Primary
            title: GroupWords.invitePeople
            symbol: "person.badge.plus"
            iconOnly: root.level > 1
            onClicked: root.pageData.askInvite()
        }
        ActionButton {
            id: more
            objectName: "moreButton"
            visible: root.pageData.canLeave
            width: 44
            height: 44
            anchors.verticalCenter: parent.verticalCenter
            focusRadius: 22
            Accessible.role: Accessible.ButtonMenu
            Accessible.name: GroupWords.more
            onClicked: moreMenu.open()
            CalmIcon {
                anchors.centerIn: parent
                symbol: "ellipsis.circle"
                color: Calm.jadeText
                size: 20 * Calm.textScale
            }
            EntryMenu {
                id: moreMenu
                objectName: "moreMenu"
                y: more.height + 4
                x: more.width - implicitWidth
                entries: [{ key: "leave", label: GroupWords.leaveGroup, destructive: true, act: () => root.leaveTapped() }]
            }
        }
    }
}
