import QtQuick
import VadiziRO

// Invites one more person to the open group by name, address and role. It
// stays open and cleared after a success so the next one can be invited.
GroupSheetFrame {
    id: root
    objectName: "inviteSheet"
    title: form.title
    designWidth: 500
    // Grows with the text size; a window too low for it scrolls the fields.
    designHeight: Math.max(470, body.implicitHeight + 56 + footer.height)
    signal closeRequested()

    // The close button stays usable while an invitation is on its way.
    onCancelRequested: root.closeRequested()
    onDefaultRequested: form.send()

    InviteSheetData {
        id: form
        groups: AppModel.groups
        objectName: "inviteForm"
    }

    Flickable {
        id: scroll
        objectName: "inviteScroll"
        width: parent.width
        height: parent.height - footer.height
        contentWidth: width
        contentHeight: body.implicitHeight + 56
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: body
            x: 28
            y: 28
            width: scroll.width - 56
            spacing: 18

            GroupSheetHeading {
                width: body.width
                title: form.title
                line: form.body
            }
            CalmTextField {
                objectName: "inviteName"
                width: body.width
                title: form.nameTitle
                prompt: form.namePrompt
                autofocus: true
                text: form.name
                onEdited: value => form.name = value
                onAccepted: form.send()
            }
            CalmTextField {
                objectName: "inviteEmail"
                width: body.width
                title: form.emailTitle
                prompt: form.emailPrompt
                text: form.email
                onEdited: value => form.email = value
                onAccepted: form.send()
            }
            Column {
                width: body.width
                spacing: 6
                CalmText {
                    width: parent.width
                    text: form.partTitle
                    font: Calm.subheadStrong
                }
                RoleSegments {
                    objectName: "inviteRole"
                    width: parent.width
                    label: form.partTitle
                    roles: form.roles
                    role: form.role
                    onPicked: role => form.role = role
                }
                CalmText {
                    objectName: "inviteRoleBlurb"
                    width: parent.width
                    text: form.roleBlurb
                    font: Calm.footnote
                    color: Calm.slate
                }
            }
            StatusLine {
                objectName: "inviteDone"
                width: body.width
                kind: StatusLine.Done
                text: form.done
            }
            StatusLine {
                objectName: "inviteError"
                width: body.width
                kind: StatusLine.Problem
                problemPrefix: form.problemPrefix
                text: form.error
            }
        }
    }

    Item {
        id: footer
        objectName: "inviteFooter"
        width: parent.width
        height: buttons.implicitHeight + 56
        anchors.bottom: parent.bottom
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 28
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            CalmButton {
                objectName: "inviteClose"
                kind: Buttons.Kind.Quiet
                text: form.closeTitle
                anchors.verticalCenter: parent.verticalCenter
                onClicked: root.closeRequested()
            }
            BusyButton {
                ring: true
                objectName: "inviteSend"
                title: form.sendTitle
                busy: form.busy
                enabled: form.canSend
                anchors.verticalCenter: parent.verticalCenter
                onClicked: form.send()
            }
        }
    }
}
