import QtQuick
import VadiziRO

// The Helpers tab of a group page: one card per helper of the open group,
// the owner's "Add a helper", and the loading, failure and empty states.
// It loads the helpers each time it comes on screen.
Item {
    id: root
    objectName: "groupHelpersTab"
    readonly property GroupHelpersArea area: AppModel.groups.helpers
    readonly property int load: area.helpersLoad
    readonly property bool waiting: load === GroupsModel.Idle || load === GroupsModel.Loading
    width: parent ? parent.width : 600
    height: parent ? parent.height : 600

    Component.onCompleted: area.loadHelpers()

    HelperTabFrame {
        anchors.fill: parent
        objectName: "helpersScroll"
        spacing: 14

        Item {
            width: parent.width
            height: Math.max(label.implicitHeight, headerAdd.visible ? headerAdd.implicitHeight : 0)
            SectionLabel {
                id: label
                objectName: "helpersLabel"
                text: HelperWords.helpers
                count: root.area.helperCount
                color: Calm.slate
                anchors.verticalCenter: parent.verticalCenter
            }
            CalmButton {
                id: headerAdd
                objectName: "helpersHeaderAdd"
                visible: root.area.isOwner && root.area.helperCount > 0
                kind: Buttons.Kind.Secondary
                symbol: "plus"
                text: HelperWords.addHelper
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                onClicked: addSheet.open()
            }
        }
        CardSurface {
            objectName: "helpersLoading"
            visible: root.waiting
            width: parent.width
            height: skeleton.implicitHeight + 36
            radius: 24
            SkeletonLines {
                id: skeleton
                x: 18
                y: 18
                width: parent.width - 36
                lines: 4
                label: HelperWords.loadingHelpers
            }
        }
        NoteCard {
            objectName: "helpersFailed"
            visible: root.load === GroupsModel.Failed
            width: parent.width
            text: root.area.helpersProblem
            action: HelperWords.tryAgain
            onActed: root.area.loadHelpers()
        }
        HelperEmptyState {
            objectName: "helpersEmpty"
            visible: root.load === GroupsModel.Ready && root.area.helperCount === 0
            width: parent.width
            title: HelperWords.noHelperTitle
            body: root.area.isOwner ? HelperWords.noHelperOwnerBody : HelperWords.noHelperMemberBody
            CalmButton {
                objectName: "helpersEmptyAdd"
                visible: root.area.isOwner
                kind: Buttons.Kind.Primary
                symbol: "plus"
                text: HelperWords.addHelper
                onClicked: addSheet.open()
            }
        }
        CalmText {
            objectName: "helpersOwnerOnly"
            visible: root.load === GroupsModel.Ready && root.area.helperCount > 0 && !root.area.isOwner
            width: parent.width
            text: HelperWords.ownerOnly
            font: Calm.footnote
            color: Calm.slate
        }
        Repeater {
            objectName: "helperCards"
            model: root.load === GroupsModel.Ready ? root.area.helperList : null
            // A helper removed from the keyboard: it goes on to the next helper's first control.
            onItemRemoved: (index, item) => LeavingRow.passFocus(item)
            // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
            // qmllint disable unqualified
            delegate: Loader {
                id: entry
                required property var model
                required property string helperId
                required property bool unreadable
                width: parent ? parent.width : 0
                sourceComponent: unreadable ? unreadableEntry : cardEntry
                Component {
                    id: unreadableEntry
                    UnreadableRow {
                        objectName: "unreadableHelper_" + entry.helperId
                        width: entry.width
                        text: HelperWords.unreadableHelper
                    }
                }
                Component {
                    id: cardEntry
                    HelperCard {
                        width: entry.width
                        helperId: entry.model.helperId
                        name: entry.model.name
                        shape: entry.model.shape
                        colour: entry.model.colour
                        paused: entry.model.paused
                        autonomy: entry.model.autonomy
                        autonomyLabel: entry.model.autonomyLabel
                        autonomyNote: entry.model.autonomyNote
                        hasFloor: entry.model.hasFloor
                        floor: entry.model.floor
                        working: entry.model.working
                        note: entry.model.note
                        clash: entry.model.clash
                    }
                }
            }
            // qmllint enable unqualified
        }
    }

    AddHelperSheet {
        id: addSheet
    }
}
