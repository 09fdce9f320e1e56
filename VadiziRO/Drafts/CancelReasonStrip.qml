import QtQuick
import VadiziRO

// After a cancel went through: why was the draft wrong? Four reasons and
// Skip. A reason closes the ask only once the service has it; if it could not
// be sent the strip says so and stays, so it can be tapped again.
Item {
    id: strip
    objectName: "reasonStrip_" + pid
    property string pid
    readonly property string headline: AppModel.drafts.revision + AppModel.drafts.reasonAsks.length >= 0 ? AppModel.drafts.reasonHeadline(strip.pid) : ""
    property bool sending: false
    property string note
    function reread() {
        sending = AppModel.drafts.reasonSending(pid)
        note = AppModel.drafts.reasonNote(pid)
    }
    Component.onCompleted: reread()
    Connections {
        target: AppModel.drafts
        function onReasonsChanged() { strip.reread() }
    }

    width: parent ? parent.width : 400
    implicitHeight: column.implicitHeight + 36
    height: implicitHeight
    Accessible.role: Accessible.Grouping

    CardSurface {
        anchors.fill: parent
        radius: 24
    }
    Column {
        id: column
        x: 18
        y: 18
        width: parent.width - 36
        spacing: 10
        CalmText {
            objectName: "reasonPrompt"
            width: parent.width
            text: qsTr("Canceled. Why, so the next draft is better?")
            font: Calm.subhead
            Accessible.name: strip.headline.length > 0
                             ? qsTr("Canceled: ") + strip.headline + qsTr(". Why, so the next draft is better?")
                             : text
        }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: AppModel.drafts.cancelReasons()
                delegate: DraftButton {
                    required property var modelData
                    objectName: "reason_" + modelData.code
                    kind: "secondary"
                    enabled: !strip.sending
                    text: modelData.label
                    accessibleName: strip.headline.length > 0 ? text + ": " + strip.headline : text
                    tapKey: "reason/" + strip.pid + "/" + modelData.code
                    onClicked: AppModel.drafts.sendReason(strip.pid, modelData.code)
                }
            }
            DraftButton {
                objectName: "reasonSkip"
                kind: "tertiary"
                enabled: !strip.sending
                text: qsTr("Skip")
                accessibleName: strip.headline.length > 0 ? text + ": " + strip.headline : text
                tapKey: "reason/" + strip.pid + "/skip"
                onClicked: AppModel.drafts.sendReason(strip.pid, "")
            }
        }
        CalmText {
            objectName: "reasonNote"
            visible: strip.note.length > 0
            width: parent.width
            text: strip.note
            font: Calm.subhead
            color: Calm.alert
        }
    }
}
