pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The choice of a new helper: what it is for, its name (drawn or typed) and
// how much it does alone. It edits the sheet's draft and sends nothing.
Column {
    id: root
    objectName: "groupHelperPicker"
    property GroupHelperDraftBase draft: null
    // Return in the name field.
    signal submitted()
    spacing: 18

    // What it is for.
    Column {
        width: parent.width
        spacing: 8
        CalmText {
            text: HelperWords.kindQuestion
            wrapMode: Text.NoWrap
            font: Calm.subheadStrong
        }
        Grid {
            id: tiles
            width: parent.width
            columns: 2
            columnSpacing: 8
            rowSpacing: 8
            Repeater {
                model: root.draft ? root.draft.kindTitles : []
                delegate: ActionButton {
                    id: tile
                    required property string modelData
                    required property int index
                    readonly property bool chosen: root.draft && root.draft.kind === index
                    objectName: "kindTile_" + index
                    width: (tiles.width - tiles.columnSpacing) / 2
                    height: Math.max(38 * Calm.textScale, tileText.implicitHeight + 12)
                    Accessible.name: modelData
                    Accessible.selected: tile.chosen
                    focusRadius: 12
                    onClicked: root.draft.pickKind(tile.index)
                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        color: tile.chosen ? Calm.secondaryFill : Calm.card
                        border.width: tile.chosen ? 1.5 : 1
                        border.color: tile.chosen ? Calm.jade : Calm.cardEdge
                    }
                    CalmText {
                        id: tileText
                        anchors.centerIn: parent
                        width: parent.width - 12
                        horizontalAlignment: Text.AlignHCenter
                        text: tile.modelData
                        font: Calm.font(tile.chosen ? Calm.Semibold : Calm.Medium, Calm.Subheadline, 15, Calm.textScale)
                        color: tile.chosen ? Calm.ink : Calm.slate
                    }
                }
            }
        }
        CalmText {
            objectName: "kindPurpose"
            width: parent.width
            text: root.draft ? root.draft.kindPurpose : ""
            font: Calm.footnote
            color: Calm.slate
        }
    }

    // Its name.
    Column {
        width: parent.width
        spacing: 8
        CalmText {
            text: HelperWords.nameLabel
            wrapMode: Text.NoWrap
            font: Calm.subheadStrong
        }
        Item {
            width: parent.width
            height: Math.max(shown.height, roll.implicitHeight)
            CalmText {
                id: shown
                objectName: "pickerName"
                width: parent.width - roll.width - 20
                anchors.verticalCenter: parent.verticalCenter
                text: root.draft ? root.draft.shownName : ""
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(font.pixelSize * 0.6)
                font: Calm.font(Calm.Semibold, Calm.Title2, 26, Calm.textScale)
                NumberAnimation on opacity {
                    id: fadeIn
                    running: false
                    from: 0
                    to: 1
                    duration: 150
                    easing.type: Easing.OutQuad
                }
            }
            CalmButton {
                id: roll
                objectName: "pickerRoll"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                kind: Buttons.Kind.Secondary
                symbol: "dice"
                text: HelperWords.rollAgain
                Accessible.description: HelperWords.rollHint
                onClicked: {
                    root.draft.reroll()
                    if (!Calm.reduceMotion)
                        fadeIn.restart()
                }
            }
        }
        TaskField {
            objectName: "pickerTyped"
            width: parent.width
            padX: 14
            padY: 10
            cornerRadius: 14
            placeholder: HelperWords.typeOwnName
            text: root.draft ? root.draft.typed : ""
            onTextChanged: if (root.draft && root.draft.typed !== text) root.draft.typed = text
            onAccepted: root.submitted()
        }
        CalmText {
            objectName: "pickerNameHint"
            visible: root.draft && !root.draft.isTyped
            width: parent.width
            text: HelperWords.nameHint
            font: Calm.footnote
            color: Calm.slate
        }
        CalmText {
            objectName: "pickerNameRule"
            visible: root.draft && root.draft.nameBroken
            width: parent.width
            text: HelperWords.nameRule
            font: Calm.footnote
            color: Calm.alert
            Accessible.name: HelperWords.problem + text
        }
    }

    // How much it does alone.
    Column {
        width: parent.width
        spacing: 8
        CalmText {
            text: HelperWords.autonomyTitle
            wrapMode: Text.NoWrap
            font: Calm.subheadStrong
        }
        HelperSegments {
            objectName: "pickerAutonomy"
            width: parent.width
            labels: root.draft ? root.draft.autonomyLabels : []
            current: root.draft ? root.draft.autonomy : 0
            accessibleName: HelperWords.autonomyTitle
            onPicked: index => root.draft.autonomy = index
        }
        CalmText {
            objectName: "pickerAutonomyNote"
            width: parent.width
            text: root.draft ? root.draft.autonomyNote : ""
            font: Calm.footnote
            color: Calm.slate
        }
    }
}
