pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// "What kind of group?": one chip per kind in columns of at least 150 points;
// the chosen chip is tinted jade. Clicking one asks the form to pick it.
Column {
    id: root
    objectName: "kindChoice"
    property list<groupKind> kinds
    property string chosen
    property string question
    signal picked(string id)
    spacing: 8
    opacity: enabled ? 1 : 0.5

    readonly property int columns: Math.max(1, Math.floor((width + 8) / (150 + 8)))

    CalmText {
        width: root.width
        text: root.question
        font: Calm.subheadStrong
    }
    Grid {
        id: grid
        width: root.width
        columns: root.columns
        rowSpacing: 8
        columnSpacing: 8
        Repeater {
            model: root.kinds
            ActionButton {
                id: chip
                required property groupKind modelData
                readonly property bool selected: modelData.id === root.chosen
                objectName: "kind_" + modelData.id
                width: (grid.width - (root.columns - 1) * 8) / root.columns
                height: Math.max(36, label.implicitHeight + 16)
                Accessible.name: modelData.title
                Accessible.selected: chip.selected
                focusRadius: 12
                onClicked: root.picked(chip.modelData.id)
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: chip.selected ? Qt.rgba(Calm.jade.r, Calm.jade.g, Calm.jade.b, 0.18) : Calm.card
                    border.width: chip.selected ? 1.5 : 1
                    border.color: chip.selected ? Calm.jade : Calm.cardEdge
                }
                CalmText {
                    id: label
                    x: 12
                    width: parent.width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: chip.modelData.title
                    font: Calm.subhead
                    color: chip.selected ? Calm.ink : Calm.slate
                    Accessible.ignored: true
                }
            }
        }
    }
}
