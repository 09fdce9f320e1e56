pragma ComponentBehavior: Bound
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
            text: DraftsWords.canceledWhy
            font: Calm.subhead
            Accessible.name: strip.headline.length > 0
                             ? DraftsWords.canceledWhySpoken.arg(strip.headline)
                             : text
        }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: AppModel.drafts.cancelReasons()
                delegate: SteadyButton {
                    required property var modelData
                    objectName: "reason_" + modelData.code
                    kind: "secondary"
                    enabled: !strip.sending
                    text: modelData.label
                    accessibleName: strip.headline.length > 0 ? text + ": " + strip.headline : text
                    verb: "reason"
                    tapKey: "reason/" + strip.pid + "/" + modelData.code
                    onClicked: AppModel.drafts.sendReason(strip.pid, modelData.code)
                }
            }
            SteadyButton {
                objectName: "reasonSkip"
                kind: "tertiary"
                enabled: !strip.sending
                text: DraftsWords.skip
                accessibleName: strip.headline.length > 0 ? text + ": " + strip.headline : text
                verb: "reason"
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
