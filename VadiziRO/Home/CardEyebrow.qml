import QtQuick
import VadiziRO

// The small line at the top of the assistant's card: the goal's helper (or
// the assistant's mark) and the line in capitals. With a goal the whole line
// opens the goal's page.
ActionButton {
    id: root
    objectName: "cardEyebrow"
    property string line
    property string spoken
    property var face: ({})
    // "Open " + the goal's title; empty without a goal.
    property string openLabel
    readonly property bool hasGoal: (face.goalId ?? "") !== ""
    signal openGoal(string goalId)

    enabled: hasGoal
    padding: 0
    implicitWidth: parent ? parent.width : row.implicitWidth
    implicitHeight: Math.max(44, row.implicitHeight)
    focusPolicy: hasGoal ? Qt.StrongFocus : Qt.NoFocus
    Accessible.role: hasGoal ? Accessible.Button : Accessible.StaticText
    Accessible.name: hasGoal ? openLabel : spoken
    Accessible.description: hasGoal ? spoken : ""
    onClicked: openGoal(face.goalId)

    contentItem: Item {
        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 8
            ItemFace {
                anchors.verticalCenter: parent.verticalCenter
                size: 20 * Calm.textScale
                face: root.face
            }
            // Outside words (a goal's title): plain text, tracked capitals.
            CalmText {
                objectName: root.objectName + "Text"
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - 28 * Calm.textScale
                text: root.line
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Calm.footnote.family
                font.weight: Calm.footnote.weight
                font.pixelSize: Calm.footnote.pixelSize
                font.letterSpacing: 1.04
                font.capitalization: Font.AllUppercase
                color: Calm.jadeText
                Accessible.ignored: true
            }
        }
    }
}
