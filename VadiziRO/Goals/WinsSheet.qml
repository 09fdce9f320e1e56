pragma ComponentBehavior: Bound

import QtQuick
import VadiziRO

// The Wins sheet: finished goals as plaques on a shelf per year (newest year
// first), the paused goals with Open and Resume, and the note of a failed
// resume. Shown for the model's "wins" sheet.
GoalSheetFrame {
    id: root
    objectName: "winsSheet"
    title: GoalsWords.wins
    closeLabel: GoalsWords.done
    closeOnLeft: false
    panelWidth: 620
    onCloseRequested: wins.done()

    WinsSheetData {
        id: wins
        area: AppModel.goalsArea
        objectName: "winsSheetData"
    }
    Component.onCompleted: wins.findFresh()

    Column {
        width: parent.width
        spacing: 18

        CalmText {
            objectName: "winsHint"
            visible: wins.shelves.length > 0
            width: parent.width
            text: wins.hint
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
        }
        Repeater {
            model: wins.shelves
            delegate: Column {
                id: shelf
                objectName: "shelf-" + modelData.year
                required property winsShelfCard modelData
                readonly property ClosedGoalsListModel plaques: modelData.plaques
                width: parent.width
                spacing: 8
                CalmText {
                    wrapMode: Text.NoWrap
                    objectName: shelf.objectName + "Title"
                    width: parent.width
                    text: shelf.modelData.title
                    textFormat: Text.PlainText
                    font: Calm.eyebrow
                    color: Calm.slate
                }
                Flickable {
                    objectName: shelf.objectName + "Row"
                    visible: !Calm.accessibilitySize
                    width: parent.width
                    height: visible ? row.height : 0
                    contentWidth: row.width
                    contentHeight: row.height
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    // The newest plaques are in view when the shelf is first shown.
                    onContentWidthChanged: contentX = Math.max(0, contentWidth - width)
                    Row {
                        id: row
                        spacing: 12
                        Repeater {
                            model: Calm.accessibilitySize ? null : shelf.plaques
                            delegate: plaque
                        }
                    }
                }
                Column {
                    visible: Calm.accessibilitySize
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: Calm.accessibilitySize ? shelf.plaques : null
                        delegate: plaque
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: Calm.ringTrack
                    Accessible.ignored: true
                }
            }
        }
        CalmCard {
            objectName: "winsEmpty"
            visible: wins.shelves.length === 0
            width: parent.width
            CalmText {
                width: parent.width
                text: wins.emptyText
            }
        }
        SectionLabel {
            objectName: "winsPausedLabel"
            visible: wins.paused.count > 0
            text: GoalsWords.paused
            color: Calm.slate
        }
        Repeater {
            model: wins.paused
            delegate: WinsPausedCard {
                width: parent.width
                onOpenGoal: wins.open(goalId)
                onResumeGoal: wins.resume(goalId)
            }
        }
        CalmText {
            objectName: "winsNote"
            visible: wins.note.length > 0
            width: parent.width
            text: wins.note
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.alert
        }
    }

    Component {
        id: plaque
        PlaqueView {
            // Reads fresh itself so that the binding follows it.
            setDown: wins.fresh.length > 0 && wins.isFresh(goalId)
            onOpen: wins.open(goalId)
        }
    }
}
