pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// A segmented choice: one segment per label, the selected one filled jade.
// `picked(index)` reports a choice; `current` follows the caller's value.
Rectangle {
    id: root
    objectName: "helperSegments"
    property var labels: []
    property int current: 0
    property string accessibleName
    signal picked(int index)
    implicitHeight: 34 * Calm.textScale
    implicitWidth: 360
    radius: 10
    color: Calm.secondaryFill
    Accessible.role: Accessible.PageTabList
    Accessible.name: accessibleName

    Row {
        anchors.fill: parent
        anchors.margins: 2
        Repeater {
            model: root.labels
            delegate: Rectangle {
                id: segment
                required property string modelData
                required property int index
                readonly property bool chosen: index === root.current
                objectName: root.objectName + "_" + index
                width: (root.width - 4) / Math.max(root.labels.length, 1)
                height: parent.height
                radius: 8
                color: chosen ? Calm.jade : "transparent"
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData
                Accessible.selected: chosen
                Accessible.onPressAction: segment.pick()
                // A stop of Tab each, chosen with Space, Return or Enter.
                activeFocusOnTab: root.enabled
                Keys.onSpacePressed: segment.pick()
                Keys.onReturnPressed: segment.pick()
                Keys.onEnterPressed: segment.pick()
                function pick() {
                    if (root.enabled && !chosen)
                        root.picked(index)
                }
                CalmText {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: segment.modelData
                    wrapMode: Text.NoWrap
                    font: Calm.font(segment.chosen ? Calm.Semibold : Calm.Medium, Calm.Footnote, 13, Calm.textScale)
                    color: segment.chosen ? Calm.onFill : Calm.ink
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: root.enabled
                    onClicked: segment.pick()
                }
                // Only Tab gives a segment the keyboard: a click does not draw the ring.
                FocusRing {
                    shown: segment.activeFocus
                    cornerRadius: segment.radius
                }
            }
        }
    }
}
