import QtQuick
import VadiziRO

// A short state word in a capsule; the tone (GroupTasksListModel.Calm,
// Alert or Jade) colours the word. It never wraps or shrinks.
Rectangle {
    id: root
    objectName: "stateChip"
    property string text
    property int tone: GroupTasksListModel.Calm
    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 4
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: Calm.secondaryFill
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    CalmText {
        id: label
        objectName: root.objectName + "Text"
        anchors.centerIn: parent
        text: root.text
        wrapMode: Text.NoWrap
        font: Calm.font(Calm.Semibold, Calm.Caption, 12, Calm.textScale)
        color: root.tone === GroupTasksListModel.Alert ? Calm.alert
             : root.tone === GroupTasksListModel.Jade ? Calm.jadeText : Calm.slate
        Accessible.ignored: true
    }
}
