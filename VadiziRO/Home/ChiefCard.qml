import QtQuick
import VadiziRO

// The assistant's speech-bubble card: the first thing that needs the person
// (a draft, a step, a wait or a goal to set up) with its actions, or, while
// drafts queue up, how long going through them takes. Every word and every
// action comes from AppModel.home.chief; this file lays out and forwards.
Item {
    id: root
    objectName: "chiefCard"
    property string itemId
    // Above 0: the card counts the waiting drafts instead of showing the item.
    property int waitingCount: 0
    readonly property ChiefCardModel chief: AppModel.home.chief
    readonly property bool counting: waitingCount > 0
    readonly property font titleFont: Calm.font(Calm.Semibold, Calm.Title, 28, Calm.textScale)

    ChiefCardData {
        id: shown
        area: AppModel.home
        itemId: root.itemId
        waitingCount: root.waitingCount
        bodyHeight: measure.implicitHeight
        lineHeight: 22 * Calm.textScale
    }

    SteadyList.rowId: "chief/" + itemId
    width: parent ? parent.width : 400
    implicitHeight: column.implicitHeight + 36
    Accessible.role: Accessible.Grouping
    Accessible.name: counting ? shown.sentence : shown.title

    // Opaque, so the cut preview fades into the card's very colour.
    CardSurface {
        id: surface
        anchors.fill: parent
        radius: 22
        opaque: true
    }
    SpeechTail {
        fill: surface.fill
        x: 24
        y: -9
        width: 18
        height: 10
    }

    Column {
        id: column
        x: 18
        y: 18
        width: root.width - 36
        spacing: 12

        CardEyebrow {
            objectName: "chiefEyebrow"
            width: parent.width
            line: shown.eyebrow
            spoken: shown.eyebrowSpoken
            face: shown.face
            openLabel: shown.openLabel
            onOpenGoal: (goalId) => root.chief.openGoal(goalId)
        }

        // ---- the drafts waiting, counted
        CalmText {
            objectName: "chiefSummary"
            visible: root.counting
            width: parent.width
            text: shown.sentence
            font: root.titleFont
        }
        CalmButton {
            objectName: "chiefGoThrough"
            visible: root.counting
            kind: Buttons.Kind.Primary
            fullWidth: true
            minHeight: 56
            text: HomeWords.goThrough
            onClicked: root.chief.openWaiting()
        }

        // ---- the item
        CalmText {
            objectName: "chiefTitle"
            // A setup card's body carries its own heading.
            visible: text.length > 0 && (shown.kind !== ChiefCardData.ApprovalItem || shown.draft) && !shown.settingUp
            width: parent.width
            text: shown.title
            font: root.titleFont
            Accessible.role: Accessible.Heading
        }
        CalmText {
            objectName: "chiefRecipients"
            visible: shown.draft && text.length > 0
            width: parent.width
            text: shown.recipients
            font: Calm.subhead
            color: Calm.slate
            Accessible.name: shown.recipientsSpoken
        }
        ActionButton {
            id: preview
            objectName: "chiefPreview"
            visible: shown.body.length > 0
            width: parent.width
            padding: 0
            implicitHeight: implicitContentHeight
            Accessible.role: Accessible.Button
            Accessible.name: shown.body
            Accessible.description: HomeWords.previewHint
            onClicked: root.chief.readItAll(shown.pid)
            contentItem: ChiefCardPreview {
                body: shown.body
                fits: shown.fits
                fill: surface.fill
            }
            // The whole quoted text, measured at the same width.
            CalmText {
                id: measure
                width: preview.width
                opacity: 0
                text: shown.body
                Accessible.ignored: true
            }
        }
        CalmText {
            objectName: "chiefEffect"
            visible: shown.draft && text.length > 0
            width: parent.width
            text: shown.effect
            font: Calm.subhead
            color: Calm.slate
        }
        CalmText {
            objectName: "chiefEstimate"
            visible: shown.kind === ChiefCardData.StepItem && text.length > 0
            width: parent.width
            text: shown.estimate
            font: Calm.subhead
            color: Calm.slate
        }
        CalmText {
            objectName: "chiefAsked"
            visible: shown.kind === ChiefCardData.WaitingItem
            width: parent.width
            text: shown.asked
            font: Calm.subhead
            color: Calm.slate
        }

        // ---- the decision area of a draft
        // The parts below are made from their files when they show: a card
        // counting the drafts or setting up a goal has none of them, and the
        // window's first load need not read them.
        PartLoader {
            id: pending
            objectName: "chiefPending"
            wanted: shown.decision === ChiefCardData.PendingUndo
            visible: wanted
            width: parent.width
            part: shown.hairline ? Qt.resolvedUrl("../Drafts/SendHairline.qml") : Qt.resolvedUrl("../Drafts/UndoBar.qml")
            props: ({ pid: shown.pid })
            Connections {
                target: pending.item
                function onUndo() {
                    if (shown.hairline)
                        root.chief.undoFromHairline(shown.pid)
                    else
                        AppModel.drafts.takeBack(shown.pid)
                }
            }
        }
        // Made while the draft is sent.
        PartLoader {
            wanted: shown.decision === ChiefCardData.Sending
            visible: wanted
            part: Qt.resolvedUrl("ChiefSendingRow.qml")
            props: ({ text: shown.sendingText })
        }
        PartLoader {
            wanted: shown.decision === ChiefCardData.DecisionRow || shown.kind === ChiefCardData.StepItem
                    || shown.kind === ChiefCardData.WaitingItem
            visible: wanted
            width: parent.width
            part: Qt.resolvedUrl("ChiefCardRows.qml")
            props: ({ card: shown })
        }

        // ---- a goal whose helper waits for answers
        PartLoader {
            id: setup
            wanted: shown.settingUp
            visible: wanted
            width: parent.width
            part: Qt.resolvedUrl("../Goals/SetupCardBody.qml")
            props: ({
                objectName: "chiefSetup",
                heading: shown.title,
                answerLabel: shown.answerLabel,
                laterLabel: HomeWords.later,
                laterTapKey: "later/" + root.itemId
            })
            Connections {
                target: setup.item
                function onAnswer() { root.chief.answer(shown.goalId) }
                function onLater() { root.chief.laterToday(root.itemId) }
            }
        }

        // ---- a day picked in place for a step being moved
        PartLoader {
            id: dayPicker
            objectName: "chiefDayPicker"
            wanted: shown.kind === ChiefCardData.StepItem && shown.picking
            visible: wanted
            width: parent.width
            part: Qt.resolvedUrl("../Goals/DayPickerInPlace.qml")
            props: ({ choices: shown.dayChoices, canKeep: true })
            Connections {
                target: dayPicker.item
                function onPick(day) { root.chief.pickDay(shown.goalId, shown.taskId, day) }
                function onKeep() { root.chief.keepDay() }
            }
        }
    }
}
