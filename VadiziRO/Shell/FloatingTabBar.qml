pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The phone layout's capsule of Today, Goals and Talk. The selected tab lives
// in the model; its capsule glides to the new tab unless motion is reduced.
Item {
    id: root
    objectName: "floatingTabBar"
    implicitWidth: row.implicitWidth + 10
    implicitHeight: row.implicitHeight + 10
    Accessible.role: Accessible.PageTabList
    Accessible.name: ShellWords.tabBar

    SoftShadow {
        blur: 14
        radius: height / 2
        color: Qt.rgba(Calm.shadow.r, Calm.shadow.g, Calm.shadow.b, Calm.shadow.a * 0.4)
        x: -margin
        y: -margin + 10
        width: root.width + 2 * margin
        height: root.height + 2 * margin
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Calm.card
        border.width: 1
        border.color: Calm.cardEdge
    }
    Rectangle {
        id: capsule
        readonly property Item target: tabs.count > 0 ? tabs.itemAt(ShellNav.tabRow) : null
        x: 5 + (target ? target.x : 0)
        y: 5
        width: target ? target.width : 0
        height: row.height
        radius: height / 2
        color: Calm.ink
        Behavior on x {
            enabled: !Calm.reduceMotion
            SpringAnimation { spring: 4; damping: 1; epsilon: 0.5 }
        }
        Behavior on width {
            enabled: !Calm.reduceMotion
            SpringAnimation { spring: 4; damping: 1; epsilon: 0.5 }
        }
    }
    Row {
        id: row
        x: 5
        y: 5
        spacing: 2
        Repeater {
            id: tabs
            model: ShellNav.sections
            ActionButton {
                id: tabButton
                required property int section
                required property int tab
                required property string raw
                required property string title
                readonly property bool selected: AppModel.selectedTab === tabButton.tab
                objectName: "tab_" + raw
                text: title
                leftPadding: 20
                rightPadding: 20
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: Math.max(44, implicitContentHeight + 12)
                Accessible.role: Accessible.PageTab
                Accessible.name: text
                Accessible.selected: selected
                contentItem: Text {
                    text: tabButton.text
                    textFormat: Text.PlainText
                    // Larger text settings stop at the first accessibility size.
                    font: Calm.fontUpTo(Calm.Semibold, Calm.Subheadline, 15, Calm.Accessibility1, Calm.textScale)
                    color: tabButton.selected ? Calm.ground : Calm.slate
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                // Through the section, so a group page left open goes too.
                onClicked: ShellNav.chooseSectionKind(tabButton.section)
            }
        }
    }
}
