pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// Two choices that change only what this person sees: helper faces (kept by
// the service, shown from the home payload) and celebrations (this computer).
Column {
    id: section
    objectName: "justForYouSection"
    readonly property var account: AppModel.account
    visible: account.homeAvailable
    width: parent ? parent.width : 400
    spacing: 18

    SectionLabel { text: AccountWords.justForYou; color: Calm.slate }
    AccountCard {
        objectName: "justForYouCard"
        spacing: 14
        CalmText {
            width: parent.width
            text: AccountWords.justForYouNote
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
        }
        Repeater {
            // Each: its key (which names its switch), whether it is the faces one, its title and explanation.
            model: [
                { key: "faces", faces: true, title: AccountWords.helperFaces, detail: AccountWords.helperFacesDetail },
                { key: "celebrations", faces: false, title: AccountWords.celebrations,
                  detail: AccountWords.celebrationsDetail }
            ]
            Item {
                id: choice
                required property var modelData
                readonly property bool faces: modelData.faces
                width: parent.width
                height: Math.max(texts.implicitHeight, toggle.height)
                Column {
                    id: texts
                    width: parent.width - toggle.width - 12
                    spacing: 4
                    CalmText {
                        width: parent.width
                        text: choice.modelData.title
                        font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                    }
                    CalmText {
                        width: parent.width
                        text: choice.modelData.detail
                        font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                        color: Calm.slate
                    }
                }
                CalmSwitch {
                    id: toggle
                    objectName: choice.modelData.key + "Switch"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.name: choice.modelData.title
                    checked: choice.faces ? section.account.facesOn : section.account.celebrationsOn
                    enabled: !choice.faces || (!section.account.facesBusy && section.account.facesReady)
                    onFlipped: on => {
                        if (choice.faces)
                            section.account.setFaces(on)
                        else
                            section.account.celebrationsOn = on
                    }
                }
            }
        }
        StatusLine {
            objectName: "facesNote"
            width: parent.width
            kind: StatusLine.Problem
            text: section.account.facesProblem
        }
    }
}
