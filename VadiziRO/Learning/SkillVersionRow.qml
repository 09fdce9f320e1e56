import QtQuick
import VadiziRO

// One saved version of a skill: read its text, turn it on (or switch or go
// back to it), and what is known about it. Outlined in jade while it is on.
Item {
    id: row
    required property var modelData
    property string slug
    readonly property var area: AppModel.learning
    readonly property string key: modelData.key
    readonly property bool open: area.openVersions.indexOf(key) >= 0
    objectName: "version_" + key
    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight + 20
    Accessible.role: Accessible.Grouping
    Accessible.name: LearningWords.readVersion.arg(modelData.v)

    Rectangle {
        objectName: "versionOutline_" + row.key
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: 2
        border.color: row.modelData.active ? Calm.jade : "transparent"
    }
    Column {
        id: column
        x: 10
        y: 10
        width: row.width - 20
        spacing: 6

        Flow {
            width: parent.width
            spacing: 10
            CalmButton {
                objectName: "versionRead_" + row.key
                kind: Buttons.Kind.Secondary
                font: Calm.subheadStrong
                text: (row.open ? LearningWords.hideVersion : LearningWords.readVersion).arg(row.modelData.v)
                onClicked: row.area.toggleVersionText(row.key)
            }
            CalmButton {
                objectName: "versionOn_" + row.key
                visible: row.modelData.actionTitle.length > 0
                kind: Buttons.Kind.Primary
                font: Calm.subheadStrong
                text: row.area.skillBusy === row.key ? LearningWords.turningOn : row.modelData.actionTitle
                enabled: row.area.skillBusy === "" && !AppModel.locked
                onClicked: row.area.turnOnVersion(row.slug, row.modelData.v)
            }
        }
        LearningLine {
            objectName: "versionFacts_" + row.key
            text: row.modelData.facts
            font: Calm.footnote
            color: Calm.slate
        }
        Rectangle {
            objectName: "versionText_" + row.key
            visible: row.open
            width: parent.width
            height: words.implicitHeight + 20
            radius: 10
            color: Calm.card
            SelectableText {
                id: words
                x: 10
                y: 10
                width: parent.width - 20
                text: row.modelData.text
                font: Calm.code
                color: Calm.ink
            }
        }
    }
}
