import QtQuick
import VadiziRO

// A segmented choice of roles: one segment per offered role (maps of role
// and title), the chosen one raised on the card colour.
Rectangle {
    id: root
    objectName: "roleSegments"
    property var roles: []
    property int role: -1
    property string label
    signal picked(int role)

    implicitHeight: 34 * Calm.textScale
    radius: 9
    color: Calm.secondaryFill
    Accessible.role: Accessible.PageTabList
    Accessible.name: label

    Row {
        id: segments
        anchors.fill: parent
        anchors.margins: 2
        Repeater {
            model: root.roles
            Rectangle {
                id: segment
                required property var modelData
                readonly property bool chosen: modelData.role === root.role
                objectName: root.objectName + "_" + modelData.title
                width: segments.width / Math.max(1, root.roles.length)
                height: segments.height
                radius: 7
                color: chosen ? Calm.card : "transparent"
                border.width: chosen ? 1 : 0
                border.color: Calm.cardEdge
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.title
                Accessible.selected: chosen
                Accessible.onPressAction: root.picked(modelData.role)
                CalmText {
                    anchors.centerIn: parent
                    text: segment.modelData.title
                    font: Calm.font(segment.chosen ? Calm.Semibold : Calm.Regular, Calm.Subheadline, 14)
                    color: Calm.ink
                    wrapMode: Text.NoWrap
                    Accessible.ignored: true
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: root.enabled
                    onClicked: root.picked(segment.modelData.role)
                }
            }
        }
    }
}
