import QtQuick
import QtQuick.Controls.Basic as C
import VadiziRO

// The drafts waiting for the person, one approval card each, with the cancel
// reason strips of drafts just cancelled above them. Sized by its parent.
Item {
    id: page
    objectName: "draftsPage"
    width: parent ? parent.width : 640
    height: parent ? parent.height : 800

    ListView {
        id: list
        objectName: "draftsList"
        anchors.fill: parent
        anchors.margins: 20
        clip: true
        spacing: 14
        model: AppModel.drafts.list
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        // Unbound file (Qt 6.4's ListView cannot make a bound header): ids outside stay unqualified here.
        // qmllint disable unqualified
        header: Column {
            width: list.width
            spacing: 14
            bottomPadding: AppModel.drafts.reasonAsks.length > 0 ? 14 : 0
            Repeater {
                model: AppModel.drafts.reasonAsks
                delegate: CancelReasonStrip {
                    required property var modelData
                    pid: modelData
                    width: list.width
                }
            }
        }
        // qmllint enable unqualified
        delegate: ApprovalCard {
            required property string draftId
            pid: draftId
            width: ListView.view.width
            confirmsCancel: false
            bodyOpen: false
        }
        // Rows leaving and closing up move smoothly unless motion is reduced.
        displaced: Transition {
            enabled: !Calm.reduceMotion
            NumberAnimation { properties: "y"; duration: 250; easing.type: Easing.InOutQuad }
        }
    }
    CalmText {
        objectName: "draftsEmpty"
        visible: AppModel.drafts.loaded && list.count === 0
        anchors.centerIn: parent
        text: AppModel.drafts.emptyText
        color: Calm.slate
    }
}
