import QtQuick
import VadiziRO

// Who sees this goal, in one sentence.
Row {
    id: root
    objectName: "goalMembersLine"
    required property GoalPageData page
    readonly property goalPageHeader header: page.header
    spacing: 8
    CalmIcon {
        symbol: "person"
        color: Calm.slate
        size: 15 * Calm.textScale
        anchors.verticalCenter: parent.verticalCenter
    }
    CalmText {
        objectName: "goalMembersText"
        width: root.width - 8 - 15 * Calm.textScale
        text: root.header.members
        font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
        color: Calm.slate
    }
}
