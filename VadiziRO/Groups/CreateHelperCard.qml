import QtQuick
import VadiziRO

// The create-group sheet's first helper: the "Add a helper" switch and, while
// it is on, what the helper is for, its name (drawn or typed) and how much it
// does alone. Every choice goes to the form.
Rectangle {
    id: root
    objectName: "helperCard"
    property CreateGroupData form
    implicitHeight: column.implicitHeight + 28
    radius: 16
    color: Calm.softCard
    border.width: 1
    border.color: Calm.cardEdge

    Column {
        id: column
        x: 14
        y: 14
        width: root.width - 28
        spacing: 14

        Column {
            width: column.width
            spacing: 4
            CalmSwitch {
                objectName: "helperSwitch"
                width: parent.width
                text: HelperWords.addHelper
                checked: root.form.wantsHelper
                enabled: !root.form.made
                onFlipped: on => root.form.wantsHelper = on
            }
            CalmText {
                objectName: "helperIntro"
                visible: !root.form.wantsHelper
                width: parent.width
                text: HelperWords.addHelperIntro
                font: Calm.footnote
                color: Calm.slate
            }
        }

        Column {
            objectName: "helperPicker"
            visible: root.form.wantsHelper
            enabled: !root.form.busy
            width: column.width
            spacing: 10

            CalmText {
                width: parent.width
                text: HelperWords.kindQuestion
                font: Calm.subheadStrong
            }
            RoleSegments {
                objectName: "helperKind"
                width: parent.width
                label: HelperWords.kindQuestion
                roles: root.form.helperKinds
                role: root.form.helperKind
                onPicked: kind => root.form.helperKind = kind
            }
            CalmText {
                width: parent.width
                text: root.form.helperKindBlurb
                font: Calm.footnote
                color: Calm.slate
            }
            Row {
                width: parent.width
                spacing: 10
                CalmText {
                    id: drawn
                    objectName: "helperRolled"
                    anchors.verticalCenter: parent.verticalCenter
                    text: HelperWords.nameLabel + ": " + root.form.helperRolled
                    wrapMode: Text.NoWrap
                    font: Calm.bodyStrong
                }
                CalmButton {
                    objectName: "helperRoll"
                    kind: Buttons.Kind.Quiet
                    symbol: "arrow.triangle.2.circlepath"
                    text: HelperWords.rollAgain
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: root.form.rollHelperName()
                }
            }
            CalmTextField {
                objectName: "helperTyped"
                width: parent.width
                title: HelperWords.typeOwnName
                prompt: root.form.helperRolled
                text: root.form.helperTyped
                onEdited: value => root.form.helperTyped = value
            }
            CalmText {
                objectName: "helperNameRule"
                width: parent.width
                text: root.form.helperReady ? HelperWords.nameHint : HelperWords.nameRule
                font: Calm.footnote
                color: root.form.helperReady ? Calm.slate : Calm.alert
                Accessible.name: root.form.helperReady ? text : HelperWords.problem + text
            }
            CalmText {
                width: parent.width
                text: HelperWords.autonomyTitle
                font: Calm.subheadStrong
            }
            RoleSegments {
                objectName: "helperAutonomy"
                width: parent.width
                label: HelperWords.autonomyTitle
                roles: root.form.autonomies
                role: root.form.helperAutonomy
                onPicked: autonomy => root.form.helperAutonomy = autonomy
            }
            CalmText {
                width: parent.width
                text: root.form.helperAutonomyBlurb
                font: Calm.footnote
                color: Calm.slate
            }
        }
    }
}
