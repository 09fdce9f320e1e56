import QtQuick
import VadiziRO

// One choice of the account page: its title and explanation beside its
// switch, which is named after `key` (<key>Switch) and read by its title.
Item {
    id: row
    property string key
    property string title
    property string detail
    property bool checked: false
    property bool switchEnabled: true
    signal flipped(bool on)
    width: parent ? parent.width : 0
    height: Math.max(texts.implicitHeight, toggle.height)

    Column {
        id: texts
        width: parent.width - toggle.width - 12
        spacing: 4
        CalmText {
            width: parent.width
            text: row.title
            font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
        }
        CalmText {
            width: parent.width
            text: row.detail
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            color: Calm.slate
        }
    }
    CalmSwitch {
        id: toggle
        objectName: row.key + "Switch"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        Accessible.name: row.title
        checked: row.checked
        enabled: row.switchEnabled
        onFlipped: on => row.flipped(on)
    }
}
