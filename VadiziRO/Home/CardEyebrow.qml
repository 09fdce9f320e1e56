import QtQuick
import VadiziRO

// The small line at the top of the assistant's card: the goal's helper (or
// the assistant's mark) and the line in capitals. With a goal the whole line
// is a button that opens the goal's page; without one it is only words, and
// reads as such (no button, no press).
Item {
    id: root
    objectName: "cardEyebrow"
    property string line
    property string spoken
    property ItemFaceState face: null
    // "Open " + the goal's title; empty without a goal.
    property string openLabel
    readonly property bool hasGoal: face?.hasGoal ?? false
    signal openGoal(string goalId)

    implicitWidth: parent ? parent.width : row.implicitWidth
    implicitHeight: Math.max(44, row.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: spoken
    // With a goal the button below says it all.
    Accessible.ignored: hasGoal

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
    ActionButton {
        objectName: root.objectName + "Open"
        anchors.fill: parent
        visible: root.hasGoal
        padding: 0
        Accessible.name: root.openLabel
        Accessible.description: root.spoken
        onClicked: root.openGoal(root.face?.goalId ?? "")
    }
}
