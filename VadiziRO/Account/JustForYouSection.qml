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
            ChoiceRow {
                id: choice
                required property var modelData
                readonly property bool faces: modelData.faces
                key: modelData.key
                title: modelData.title
                detail: modelData.detail
                checked: choice.faces ? section.account.facesOn : section.account.celebrationsOn
                switchEnabled: !choice.faces || (!section.account.facesBusy && section.account.facesReady)
                onFlipped: on => {
                    if (choice.faces)
                        section.account.setFaces(on)
                    else
                        section.account.celebrationsOn = on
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
