import QtQuick
import VadiziRO

// A role's title in a small capsule: jade words for an owner or a manager,
// slate for a member or a guest.
Rectangle {
    id: root
    objectName: "roleChip"
    property int rank: GroupListModel.Guest
    property string title
    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 4
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: Calm.secondaryFill
    Accessible.role: Accessible.StaticText
    Accessible.name: title

    CalmText {
        id: label
        objectName: "roleChipText"
        anchors.centerIn: parent
        text: root.title
        wrapMode: Text.NoWrap
        font: Calm.font(Calm.Semibold, Calm.Caption, 12, Calm.textScale)
        color: root.rank === GroupListModel.Owner || root.rank === GroupListModel.Manager ? Calm.jadeText : Calm.slate
        Accessible.ignored: true
    }
}
