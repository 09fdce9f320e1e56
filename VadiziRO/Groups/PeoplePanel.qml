import QtQuick
import VadiziRO

// The open group's members: a dot, the name (with "(you)"), the e-mail when
// the service gives one, the role, and for other members who are not the
// owner, a menu to give another role or remove them as the page allows.
// Each action's outcome goes to the page's note. The name is on this holder:
// the list is a focus scope, and Qt says an element is focused while anything
// in it is, so named on the list, a reader would hear the focus on it, not on
// the member's menu Tab reached.
Item {
    id: root
    objectName: "peoplePanel"
    property var pageData
    readonly property alias count: people.count
    Accessible.role: Accessible.List
    Accessible.name: GroupWords.people

    ListView {
        id: people
        objectName: "peopleList"
        anchors.fill: parent
        clip: true
        topMargin: 12
        bottomMargin: 12
        spacing: 4
        boundsBehavior: Flickable.StopAtBounds
        model: AppModel.groups.memberList

        // Unbound file (Qt 6.4's ListView cannot make a bound header): ids outside stay unqualified here.
        // qmllint disable unqualified
        header: Column {
            x: 12
            width: people.width - 24
            bottomPadding: 4
            SectionLabel {
                objectName: "peopleLabel"
                leftPadding: 6
                text: GroupWords.people
                count: people.count
                color: Calm.slate
            }
            CalmText {
                objectName: "membersHidden"
                visible: people.count === 0
                width: parent.width
                padding: 6
                text: GroupWords.membersHidden
                font: Calm.footnote
                color: Calm.slate
            }
        }
        // qmllint enable unqualified

        // qmllint disable unqualified
        delegate: Item {
            id: member
            required property string personId
            required property string name
            required property string nameLine
            required property string email
            required property int rank
            required property string rankTitle
            required property string spoken
            required property bool hasMenu
            required property list<groupChoice> choices
            required property bool canRemove
            objectName: "member_" + personId
            x: 12
            width: people.width - 24
            height: Math.max(32, texts.implicitHeight) + 12
            Accessible.role: Accessible.ListItem
            Accessible.name: spoken
            // A member removed: the keyboard goes on to the next one's menu.
            ListView.onRemove: LeavingRow.passFocus(member)

            PersonDot {
                id: dot
                x: 6
                anchors.verticalCenter: parent.verticalCenter
                name: member.name
                size: 32
            }
            Column {
                id: texts
                x: dot.x + dot.width + 10
                width: chip.x - x - 4
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                CalmText {
                    objectName: "memberName"
                    width: parent.width
                    text: member.nameLine
                    wrapMode: Text.NoWrap
                    font: Calm.font(Calm.Medium, Calm.Body, 15, Calm.textScale)
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                CalmText {
                    objectName: "memberEmail"
                    visible: member.email.length > 0
                    width: parent.width
                    text: member.email
                    wrapMode: Text.NoWrap
                    font: Calm.footnote
                    color: Calm.slate
                    elide: Text.ElideMiddle
                    Accessible.ignored: true
                }
            }
            RoleChip {
                id: chip
                objectName: "memberRole"
                x: parent.width - 6 - width - (menuButton.visible ? menuButton.width + 10 : 0)
                anchors.verticalCenter: parent.verticalCenter
                rank: member.rank
                title: member.rankTitle
            }
            ActionButton {
                id: menuButton
                objectName: "memberMenuButton"
                visible: member.hasMenu
                x: parent.width - 6 - width
                width: 28
                height: 28
                anchors.verticalCenter: parent.verticalCenter
                focusRadius: 14
                Accessible.role: Accessible.ButtonMenu
                Accessible.name: GroupWords.changePerson(member.name)
                onClicked: menu.open()
                CalmIcon {
                    anchors.centerIn: parent
                    symbol: "ellipsis"
                    color: Calm.slate
                    size: 14 * Calm.textScale
                }
                EntryMenu {
                    id: menu
                    objectName: "memberMenu"
                    y: menuButton.height
                    x: menuButton.width - implicitWidth
                    entries: {
                        if (!member.hasMenu)
                            return []
                        const list = member.choices.map(c => ({
                            key: "rank" + c.value, label: c.title,
                            act: () => root.pageData.changeRank(member.personId, c.value)
                        }))
                        if (member.canRemove)
                            list.push({
                                key: "remove", label: GroupWords.removeFromGroup, destructive: true,
                                act: () => root.pageData.removePerson(member.personId)
                            })
                        return list
                    }
                }
            }
        }
        // qmllint enable unqualified
    }
}
