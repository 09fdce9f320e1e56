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
    readonly property DraftCardData ask: DraftCardData { area: AppModel.drafts; draftId: strip.pid }
    readonly property string headline: ask.reason.headline
    readonly property bool sending: ask.reason.sending
    readonly property string note: ask.reason.note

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
                model: AppModel.drafts.cancelReasons
                delegate: SteadyButton {
                    // The reason's words, and its code as value.
                    required property string label
                    required property string value
                    objectName: "reason_" + value
                    kind: Buttons.Kind.Secondary
                    enabled: !strip.sending
                    text: label
                    accessibleName: strip.headline.length > 0 ? text + ": " + strip.headline : text
                    verb: "reason"
                    tapKey: "reason/" + strip.pid + "/" + value
                    onClicked: AppModel.drafts.sendReason(strip.pid, value)
                }
            }
            SteadyButton {
                objectName: "reasonSkip"
                kind: Buttons.Kind.Tertiary
                enabled: !strip.sending
                text: DraftsWords.skip
                accessibleName: strip.headline.length > 0 ? text + ": " + strip.headline : text
                verb: "reason"
                tapKey: "reason/" + strip.pid + "/skip"
                onClicked: AppModel.drafts.sendReason(strip.pid, "")
            }
        }
        StatusLine {
            objectName: "reasonNote"
            width: parent.width
            kind: StatusLine.Problem
            text: strip.note
        }
    }
}
