pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The assistant's one job and what it stays out of, with a button that opens
// the conversation with the request typed in. Nothing until the job is read.
Column {
    id: section
    objectName: "oneJobSection"
    readonly property var account: AppModel.account
    // Asked before the conversation opens, so a page around it can close.
    signal leaving()
    visible: account.roleLoaded
    width: parent ? parent.width : 400
    spacing: 18

    SectionLabel { text: AccountWords.yourAssistantsJob; color: Calm.slate }
    AccountCard {
        objectName: "oneJobCard"
        CalmText {
            objectName: "jobLabel"
            visible: section.account.hasRole
            width: parent.width
            text: section.account.roleLabel
            font: Calm.font(Calm.Semibold, Calm.Title3, 19, Calm.textScale)
        }
        CalmText {
            objectName: "jobText"
            width: parent.width
            text: section.account.hasRole ? section.account.roleJob : AccountWords.noJobYet
            font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
        }
        Column {
            objectName: "jobStaysOutOf"
            visible: section.account.hasRole && section.account.roleMustNot.length > 0
            width: parent.width
            spacing: 4
            SectionLabel { text: AccountWords.itStaysOutOf; topPadding: 4 }
            Repeater {
                model: section.account.hasRole ? section.account.roleMustNot : []
                CalmText {
                    required property string modelData
                    width: parent.width
                    text: modelData
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                    color: Calm.slate
                }
            }
        }
        CalmText {
            objectName: "jobBrief"
            visible: text.length > 0
            width: parent.width
            text: section.account.roleBrief
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
        }
        CalmButton {
            objectName: "jobButton"
            kind: Buttons.Kind.Secondary
            text: section.account.hasRole ? AccountWords.changeTheJob : AccountWords.chooseAJob
            enabled: !section.account.locked
            onClicked: {
                section.leaving()
                section.account.askForOneJob()
            }
        }
    }
}
