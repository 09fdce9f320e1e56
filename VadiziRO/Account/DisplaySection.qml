import QtQuick
import VadiziRO

// How big the words are and whether the screen moves: the text size steps
// (the View menu's too) and the reduce-motion preference, which no desktop
// setting reaches everywhere.
Column {
    id: section
    objectName: "displaySection"
    readonly property var account: AppModel.account
    width: parent ? parent.width : 400
    spacing: 18

    SectionLabel { text: AccountWords.display; color: Calm.slate }
    AccountCard {
        objectName: "displayCard"
        spacing: 14
        Item {
            objectName: "textSizeLine"
            width: parent.width
            height: Math.max(sizeTitle.implicitHeight, sizeValue.implicitHeight)
            Accessible.role: Accessible.StaticText
            Accessible.name: AccountWords.textSize + ", " + section.account.textSizeLine
            CalmText {
                id: sizeTitle
                width: parent.width - sizeValue.implicitWidth - 12
                text: AccountWords.textSize
                font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                Accessible.ignored: true
            }
            CalmText {
                id: sizeValue
                anchors.right: parent.right
                anchors.baseline: sizeTitle.baseline
                wrapMode: Text.NoWrap
                text: section.account.textSizeLine
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                color: Calm.slate
                Accessible.ignored: true
            }
        }
        WrapRow {
            width: parent.width
            spacing: 8
            lineSpacing: 8
            CalmButton {
                objectName: "smallerTextButton"
                text: ShellWords.smallerText
                kind: Buttons.Kind.Secondary
                enabled: section.account.canShrinkText
                onClicked: section.account.smallerText()
            }
            CalmButton {
                objectName: "biggerTextButton"
                text: ShellWords.biggerText
                kind: Buttons.Kind.Secondary
                enabled: section.account.canGrowText
                onClicked: section.account.biggerText()
            }
            CalmButton {
                objectName: "actualTextSizeButton"
                text: ShellWords.actualSize
                kind: Buttons.Kind.Quiet
                enabled: !section.account.atActualTextSize
                onClicked: section.account.actualTextSize()
            }
        }
        ChoiceRow {
            key: "reduceMotion"
            title: AccountWords.reduceMotion
            detail: AccountWords.reduceMotionDetail
            checked: Calm.reduceMotion
            onFlipped: on => Calm.reduceMotion = on
        }
    }
}
