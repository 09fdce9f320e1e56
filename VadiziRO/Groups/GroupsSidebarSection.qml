pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The groups section of the sidebar: "GROUPS" with the unread total, one row
// per group with its own count, a status line (signed out, failed with "Try
// again", no groups yet) and "New group". Nothing at all while groups are not
// available. A row chooses the group through the shell; "New group" asks
// the groups model for the create sheet.
Item {
    id: root
    objectName: "groupsSidebarSection"
    readonly property bool shown: data_.shown
    visible: shown
    // The rows' names: the phone's home lists the groups too.
    property string rowPrefix: "groupRow_"
    implicitHeight: visible ? rows.implicitHeight : 0

    GroupsSidebarData {
        id: data_
        groups: AppModel.groups
    }

    Column {
        id: rows
        width: root.width
        spacing: 2

        Item {
            objectName: "groupsHeader"
            width: root.width
            height: header.implicitHeight + 14
            Accessible.role: Accessible.Heading
            Accessible.name: data_.headerLabel
            Row {
                id: header
                x: 10
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 4
                spacing: 8
                SectionLabel {
                    text: data_.title
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.ignored: true
                }
                CountBadge {
                    objectName: "groupsTotal"
                    visible: data_.unread >= 1
                    count: data_.unread
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        Repeater {
            model: AppModel.groups.groupList
            SidebarRow {
                required property string groupId
                required property string name
                required property int unread
                objectName: root.rowPrefix + groupId
                width: root.width
                text: name
                symbol: "person.2"
                maxLines: 2
                strong: unread >= 1
                count: unread
                label: data_.rowLabel(name, unread)
                selected: ShellNav.selectionKind === AppNav.Place.Group && ShellNav.selectionId === groupId
                onClicked: ShellNav.choose(AppNav.Place.Group, groupId)
            }
        }

        Column {
            objectName: "groupsStatus"
            visible: data_.status !== GroupsSidebarData.Status.Quiet
            x: 10
            width: root.width - 20
            topPadding: 4
            bottomPadding: 4
            spacing: 4
            CalmText {
                objectName: "groupsStatusText"
                width: parent.width
                text: data_.statusText
                font: Calm.footnote
                color: data_.status === GroupsSidebarData.Status.Empty ? Calm.slate : Calm.alert
            }
            CalmText {
                objectName: "groupsTryAgain"
                visible: data_.status === GroupsSidebarData.Status.Failed
                text: data_.tryAgain
                wrapMode: Text.NoWrap
                font: Calm.footnote
                color: Calm.jadeText
                Accessible.role: Accessible.Button
                Accessible.onPressAction: data_.reloadList()
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: data_.reloadList()
                }
            }
        }

        SidebarRow {
            objectName: "groupsNewGroup"
            width: root.width
            text: data_.newGroup
            symbol: "plus"
            label: data_.newGroup
            textColor: Calm.jadeText
            Accessible.description: data_.newGroupHint
            onClicked: data_.createGroup()
        }
    }
}
