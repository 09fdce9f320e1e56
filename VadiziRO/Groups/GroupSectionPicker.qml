pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The segmented choice of a group's sections: Chat, Tasks and, while the
// group has helpers, Helpers. `tab` is 0, 1 or 2.
Rectangle {
    id: root
    objectName: "sectionPicker"
    property int tab: 0
    property bool helpers: true
    signal chosen(int tab)
    readonly property var titles: helpers ? [GroupWords.chatTab, GroupWords.tasksTab, GroupWords.helpersTab]
                                          : [GroupWords.chatTab, GroupWords.tasksTab]
    implicitWidth: row.implicitWidth + 4
    implicitHeight: row.implicitHeight + 4
    width: implicitWidth
    height: implicitHeight
    radius: 9
    color: Calm.secondaryFill
    Accessible.role: Accessible.PageTabList
    Accessible.name: GroupWords.sectionsLabel

    Row {
        id: row
        x: 2
        y: 2
        Repeater {
            model: root.titles
            delegate: Rectangle {
                id: segment
                required property int index
                required property string modelData
                readonly property bool chosen: root.tab === index
                objectName: "section_" + index
                width: label.implicitWidth + 28
                height: label.implicitHeight + 10
                radius: 7
                color: chosen ? Calm.jade : "transparent"
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData
                Accessible.checked: chosen
                Accessible.onPressAction: root.chosen(index)
                // A stop of Tab each, chosen with Space, Return or Enter.
                activeFocusOnTab: true
                Keys.onSpacePressed: root.chosen(index)
                Keys.onReturnPressed: root.chosen(index)
                Keys.onEnterPressed: root.chosen(index)
                CalmText {
                    id: label
                    anchors.centerIn: parent
                    text: segment.modelData
                    wrapMode: Text.NoWrap
                    font: Calm.font(Calm.Semibold, Calm.Subheadline, 13, Calm.textScale)
                    color: segment.chosen ? Calm.onFill : Calm.ink
                    Accessible.ignored: true
                }
                TapHandler { onTapped: root.chosen(segment.index) }
                // Only Tab gives a segment the keyboard: a click does not draw the ring.
                FocusRing {
                    shown: segment.activeFocus
                    cornerRadius: segment.radius
                }
            }
        }
    }
}
