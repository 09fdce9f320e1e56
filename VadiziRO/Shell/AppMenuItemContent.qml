import QtQuick
import VadiziRO

// What an AppMenuItem shows: its title, cut short before the shortcut's keys
// at the trailing end; greyed while the item cannot be chosen.
Item {
    id: root
    required property string text
    required property font font
    // False while the item cannot be chosen.
    required property bool available
    required property string shortcut
    implicitWidth: label.implicitWidth + keys.implicitWidth + 32
    implicitHeight: label.implicitHeight
    CalmText {
        wrapMode: Text.NoWrap
        id: label
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - keys.implicitWidth - 24
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        elide: Text.ElideRight
        color: root.available ? Calm.ink : Calm.slate
    }
    CalmText {
        wrapMode: Text.NoWrap
        id: keys
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.shortcut
        textFormat: Text.PlainText
        font: root.font
        color: Calm.slate
    }
}
