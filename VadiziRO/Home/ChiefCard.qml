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
    readonly property var chief: AppModel.home.chief
    readonly property var card: itemId.length > 0 && chief.revision >= 0 ? chief.card(itemId) : ({})
    readonly property bool counting: waitingCount > 0
    readonly property var summary: counting && chief.revision >= 0 ? chief.summary(waitingCount) : ({})
    readonly property string kind: counting ? "" : (card.kind ?? "")
    readonly property bool isDraft: kind === "approval" && (card.listed ?? false)
    readonly property string body: isDraft ? (card.body ?? "") : ""
    readonly property bool fits: chief.fits(body.length === 0, measure.implicitHeight, 22 * Calm.textScale)
    readonly property string decision: isDraft ? (card.decision ?? "") : ""
    readonly property bool settingUp: kind === "setup" && (card.found ?? false)
    readonly property font titleFont: Calm.font(Calm.Semibold, Calm.Title, 28, Calm.textScale)

    SteadyList.rowId: "chief/" + itemId
    width: parent ? parent.width : 400
    implicitHeight: column.implicitHeight + 36
    Accessible.role: Accessible.Grouping
    Accessible.name: counting ? (summary.sentence ?? "") : (card.title ?? "")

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
            line: root.counting ? (root.summary.eyebrow ?? "") : (root.card.eyebrow ?? "")
            spoken: root.counting ? (root.summary.eyebrowSpoken ?? "") : (root.card.eyebrowSpoken ?? "")
            face: root.counting ? ({}) : (root.card.face ?? {})
            openLabel: root.card.openLabel ?? ""
            onOpenGoal: (goalId) => root.chief.openGoal(goalId)
        }

        // ---- the drafts waiting, counted
        CalmText {
            objectName: "chiefSummary"
            visible: root.counting
            width: parent.width
            text: root.summary.sentence ?? ""
            font: root.titleFont
        }
        CalmButton {
            objectName: "chiefGoThrough"
            visible: root.counting
            kind: "primary"
            fullWidth: true
            minHeight: 56
            text: HomeWords.goThrough
            onClicked: root.chief.openWaiting()
        }

        // ---- the item
        CalmText {
            objectName: "chiefTitle"
            // A setup card's body carries its own heading.
            visible: text.length > 0 && (root.kind !== "approval" || root.isDraft) && !root.settingUp
            width: parent.width
            text: root.counting ? "" : (root.card.title ?? "")
            font: root.titleFont
            Accessible.role: Accessible.Heading
        }
        CalmText {
            objectName: "chiefRecipients"
            visible: root.isDraft && text.length > 0
            width: parent.width
            text: root.card.recipients ?? ""
            font: Calm.subhead
            color: Calm.slate
            Accessible.name: root.card.recipientsSpoken ?? ""
        }
        ActionButton {
            id: preview
            objectName: "chiefPreview"
            visible: root.body.length > 0
            width: parent.width
            padding: 0
            implicitHeight: previewText.implicitHeight
            Accessible.role: Accessible.Button
            Accessible.name: root.body
            Accessible.description: HomeWords.previewHint
            onClicked: root.chief.readItAll(root.card.pid)
            contentItem: Item { // qmllint disable deferred-property-id
                CalmText {
                    id: previewText
                    objectName: "chiefPreviewText"
                    width: parent.width
                    text: root.body
                    maximumLineCount: root.fits ? 1000 : (Calm.accessibilitySize ? 2 : 3)
                    Accessible.ignored: true
                }
                // The last third fades out while the text is cut, wholly the
                // card's colour by the descenders of the last line.
                Rectangle {
                    objectName: "chiefPreviewFade"
                    visible: !root.fits
                    anchors.bottom: previewText.bottom
                    width: parent.width
                    height: previewText.height / 3
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.rgba(surface.fill.r, surface.fill.g, surface.fill.b, 0) }
                        GradientStop { position: 0.75; color: surface.fill }
                    }
                }
            }
            // The whole quoted text, measured at the same width.
            CalmText {
                id: measure
                width: preview.width
                opacity: 0
                text: root.body
                Accessible.ignored: true
            }
        }
        CalmText {
            objectName: "chiefEffect"
            visible: root.isDraft && text.length > 0
            width: parent.width
            text: root.card.effect ?? ""
            font: Calm.subhead
            color: Calm.slate
        }
        CalmText {
            objectName: "chiefEstimate"
            visible: root.kind === "step" && text.length > 0
            width: parent.width
            text: root.card.estimate ?? ""
            font: Calm.subhead
            color: Calm.slate
        }
        CalmText {
            objectName: "chiefAsked"
            visible: root.kind === "waiting"
            width: parent.width
            text: root.card.asked ?? ""
            font: Calm.subhead
            color: Calm.slate
        }

        // ---- the decision area of a draft
        Loader {
            objectName: "chiefPending"
            active: root.decision === "pending"
            visible: active
            width: parent.width
            sourceComponent: (root.card.hairline ?? false) ? hairline : undoBar
        }
        Row {
            objectName: "chiefSending"
            visible: root.decision === "sending"
            spacing: 10
            SendingDots { anchors.verticalCenter: parent.verticalCenter }
            CalmText {
                objectName: "chiefSendingText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.card.sendingText ?? ""
                font: Calm.subhead
                color: Calm.slate
            }
        }
        ChiefCardRows {
            visible: root.decision === "row" || root.kind === "step" || root.kind === "waiting"
            width: parent.width
            card: root.card
            fits: root.fits
        }

        // ---- a goal whose helper waits for answers
        SetupCardBody {
            objectName: "chiefSetup"
            visible: root.settingUp
            width: parent.width
            heading: root.card.title ?? ""
            answerLabel: root.card.answerLabel ?? ""
            laterLabel: HomeWords.later
            laterTapKey: "later/" + root.itemId
            onAnswer: root.chief.answer(root.card.goalId)
            onLater: root.chief.laterToday(root.itemId)
        }

        // ---- a day picked in place for a step being moved
        Loader {
            objectName: "chiefDayPicker"
            active: root.kind === "step" && (root.card.picking ?? false)
            visible: active
            width: parent.width
            // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
            // qmllint disable unqualified
            sourceComponent: DayPickerInPlace {
                width: parent ? parent.width : 0
                choices: root.card.dayChoices ?? []
                canKeep: true
                onPick: day => root.chief.pickDay(root.card.goalId, root.card.taskId, day)
                onKeep: root.chief.keepDay()
            }
            // qmllint enable unqualified
        }
    }

    // qmllint disable unqualified
    Component {
        id: hairline
        SendHairline {
            pid: root.card.pid ?? ""
            onUndo: root.chief.undoFromHairline(root.card.pid)
        }
    }
    Component {
        id: undoBar
        UndoBar {
            pid: root.card.pid ?? ""
            onUndo: AppModel.drafts.takeBack(root.card.pid)
        }
    }
    // qmllint enable unqualified
}
