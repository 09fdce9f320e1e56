pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// A segmented choice of roles: one segment per offered role, the chosen one
// raised on the card colour.
Rectangle {
    id: root
    objectName: "roleSegments"
    property list<groupChoice> roles
    property int role: -1
    property string label
    signal picked(int role)

    // Segments share the width evenly while every title fits; otherwise each
    // takes a share after its title and the titles wrap onto two lines.
    readonly property real room: width - 4
    readonly property var naturals: {
        const widths = [];
        for (const option of roles)
            widths.push(metrics.advanceWidth(option.title) + 20);
        return widths;
    }
    readonly property real naturalSum: naturals.reduce((a, b) => a + b, 0)
    readonly property bool even: naturals.every(n => n <= room / Math.max(1, roles.length))
    readonly property bool crowded: naturalSum > room

    implicitHeight: crowded ? Math.ceil(2 * metrics.height) + 14 : 34 * Calm.textScale
    radius: 9
    color: Calm.secondaryFill
    Accessible.role: Accessible.PageTabList
    Accessible.name: label

    FontMetrics {
        id: metrics
        font: Calm.font(Calm.Semibold, Calm.Subheadline, 14, Calm.textScale)
    }

    Row {
        id: segments
        anchors.fill: parent
        anchors.margins: 2
        Repeater {
            model: root.roles
            Rectangle {
                id: segment
                required property groupChoice modelData
                required property int index
                readonly property bool chosen: modelData.value === root.role
                objectName: root.objectName + "_" + modelData.title
                width: root.even ? segments.width / Math.max(1, root.roles.length)
                                 : segments.width * root.naturals[index] / Math.max(1, root.naturalSum)
                height: segments.height
                radius: 7
                color: chosen ? Calm.card : "transparent"
                border.width: chosen ? 1 : 0
                border.color: Calm.cardEdge
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.title
                Accessible.selected: chosen
                Accessible.onPressAction: segment.pick()
                // A stop of Tab each, chosen with Space, Return or Enter.
                activeFocusOnTab: root.enabled
                Keys.onSpacePressed: segment.pick()
                Keys.onReturnPressed: segment.pick()
                Keys.onEnterPressed: segment.pick()
                function pick() {
                    if (root.enabled)
                        root.picked(modelData.value)
                }
                CalmText {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, segment.width - 8)
                    horizontalAlignment: Text.AlignHCenter
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: segment.modelData.title
                    font: Calm.font(segment.chosen ? Calm.Semibold : Calm.Regular, Calm.Subheadline, 14, Calm.textScale)
                    Accessible.ignored: true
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
