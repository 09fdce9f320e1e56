import QtQuick
import VadiziRO

// One invitation row of the create-group sheet: name, address, role and a
// remove button. Every change goes to the form.
Row {
    id: root
    required property string rowId
    required property string name
    required property string email
    required property int role
    required property int index
    property CreateGroupData form
    objectName: "inviteRow" + index
    spacing: 8

    readonly property real fieldsWidth: width - roleMenu.width - remove.width - 3 * spacing

    InviteRowField {
        objectName: root.objectName + "Name"
        width: root.fieldsWidth / 2
        anchors.verticalCenter: parent.verticalCenter
        prompt: GroupWords.rowName
        text: root.name
        onEdited: text => root.form.setPersonName(root.rowId, text)
        onAccepted: root.form.create()
    }
    InviteRowField {
        objectName: root.objectName + "Email"
        width: root.fieldsWidth / 2
        anchors.verticalCenter: parent.verticalCenter
        prompt: GroupWords.rowEmail
        text: root.email
        onEdited: text => root.form.setPersonEmail(root.rowId, text)
        onAccepted: root.form.create()
    }
    RoleMenu {
        id: roleMenu
        objectName: root.objectName + "Role"
        anchors.verticalCenter: parent.verticalCenter
        label: GroupWords.part
        roles: root.form.inviteRoles
        role: root.role
        onPicked: role => root.form.setPersonRole(root.rowId, role)
    }
    ActionButton {
        id: remove
        objectName: root.objectName + "Remove"
        width: 28 * Calm.textScale
        height: 28 * Calm.textScale
        anchors.verticalCenter: parent.verticalCenter
        focusRadius: width / 2
        Accessible.name: GroupWords.removePerson
        onClicked: root.form.removePerson(root.rowId)
        CalmIcon {
            anchors.centerIn: parent
            symbol: "minus.circle"
            color: Calm.slate
            size: 18 * Calm.textScale
        }
    }
}
