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
        Loader {
            objectName: "chiefPending"
            active: shown.decision === ChiefCardData.PendingUndo
            visible: active
            width: parent.width
            sourceComponent: shown.hairline ? hairline : undoBar
        }
        // Made while the draft is sent.
        Loader {
            active: shown.decision === ChiefCardData.Sending
            visible: active
            sourceComponent: ChiefSendingRow {}
            onLoaded: (item as ChiefSendingRow).text = Qt.binding(() => shown.sendingText)
        }
        // Made when they show: a card counting the drafts or setting up a
        // goal has neither, and the window's first frame need not make them.
        Loader {
            active: shown.decision === ChiefCardData.DecisionRow || shown.kind === ChiefCardData.StepItem
                    || shown.kind === ChiefCardData.WaitingItem
            visible: active
            width: parent.width
            // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
            // qmllint disable unqualified
            sourceComponent: ChiefCardRows {
                card: shown
            }
            // qmllint enable unqualified
        }

        // ---- a goal whose helper waits for answers
        Loader {
            active: shown.settingUp
            visible: active
            width: parent.width
            // qmllint disable unqualified
            sourceComponent: SetupCardBody {
                objectName: "chiefSetup"
                heading: shown.title
                answerLabel: shown.answerLabel
                laterLabel: HomeWords.later
                laterTapKey: "later/" + root.itemId
                onAnswer: root.chief.answer(shown.goalId)
                onLater: root.chief.laterToday(root.itemId)
            }
            // qmllint enable unqualified
        }

        // ---- a day picked in place for a step being moved
        Loader {
            objectName: "chiefDayPicker"
            active: shown.kind === ChiefCardData.StepItem && shown.picking
            visible: active
            width: parent.width
            // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
            // qmllint disable unqualified
            sourceComponent: DayPickerInPlace {
                width: parent ? parent.width : 0
                choices: shown.dayChoices
                canKeep: true
                onPick: day => root.chief.pickDay(shown.goalId, shown.taskId, day)
                onKeep: root.chief.keepDay()
            }
            // qmllint enable unqualified
        }
    }

    // qmllint disable unqualified
    Component {
        id: hairline
        SendHairline {
            pid: shown.pid
            onUndo: root.chief.undoFromHairline(shown.pid)
        }
    }
    Component {
        id: undoBar
        UndoBar {
            pid: shown.pid
            onUndo: AppModel.drafts.takeBack(shown.pid)
        }
    }
    // qmllint enable unqualified
}
