pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// Two counts under the greeting: drafts waiting and steps due; each scrolls
// to its section. Side by side when they fit, else one above the other.
Flow {
    id: root
    objectName: "glanceRow"
    signal jump(int section)
    visible: AppModel.home.glanceShown
    spacing: 8

    Repeater {
        model: [
            { name: "glanceWaiting", symbol: "tray", section: HomeArea.Section.NeedsYou },
            { name: "glanceDue", symbol: "checklist", section: HomeArea.Section.NextUp }
        ]
        delegate: ActionButton {
            id: chip
            required property var modelData
            readonly property int count: modelData.section === HomeArea.Section.NeedsYou ? AppModel.home.draftsToApprove
                                                                            : AppModel.home.dueCount
            readonly property color tint: count > 0 ? Calm.ink : Calm.slate
            objectName: modelData.name
            text: modelData.section === HomeArea.Section.NeedsYou ? AppModel.home.waitingChip : AppModel.home.dueChip
            enabled: count > 0
            leftPadding: 14
            rightPadding: 14
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: Math.max(44, implicitContentHeight + 12)
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.description: count > 0 ? HomeWords.scrollsToIt : ""
            onClicked: root.jump(modelData.section)
            background: Rectangle {
                radius: height / 2
                color: Calm.card
                border.width: 1
                border.color: Calm.cardEdge
            }
            contentItem: Row {
                spacing: 6
                CalmIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: chip.modelData.symbol
                    color: chip.tint
                    size: Calm.subheadStrong.pixelSize
                }
                CalmText {
                    objectName: chip.objectName + "Text"
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.text
                    font: Calm.subheadStrong
                    color: chip.tint
                }
            }
        }
    }
}
