import QtQuick
import VadiziRO

// One draft waiting for the person's decision, followed through the decision
// until it settles. Three faces: the draft card (content and its controls,
// or the undo bar / send hairline while a decision waits out its window), the
// sending card, and "Already handled elsewhere.". A settled face keeps the
// card's height for a second, then the card shrinks. Every word comes from
// AppModel.drafts; this file only lays them out and forwards taps.
Item {
    id: root
    objectName: "approvalCard_" + pid
    property string pid
    // Cancel draft asks first (the sheets), or acts at once (Today).
    property bool confirmsCancel: false
    // A long draft text starts whole (the sheets) or cut (Today).
    property bool bodyOpen: false

    readonly property DraftCardData card: DraftCardData { area: AppModel.drafts; draftId: root.pid }
    // The draft's row of AppModel.drafts.cards.
    readonly property draftFacts facts: card.facts
    readonly property bool shown: AppModel.signedIn && facts.listed
    readonly property int face: facts.face
    readonly property string title: facts.title
    property real fullHeight: 0
    property bool shrunk: false

    visible: shown
    width: parent ? parent.width : 560
    implicitHeight: shown ? faceHeight + 36 : 0
    height: implicitHeight
    readonly property real faceHeight: face === DraftCardData.DraftFace ? draftColumn.implicitHeight
                                     : Math.max(settledColumn.implicitHeight, shrunk ? 0 : fullHeight)
    Behavior on implicitHeight {
        enabled: root.face !== DraftCardData.DraftFace && !Calm.reduceMotion
        NumberAnimation { duration: 350; easing.type: Easing.InOutQuad }
    }

    Accessible.role: Accessible.Grouping
    Accessible.name: face === DraftCardData.DraftFace ? facts.cardLabel : ""

    function openEditor() {
        editor.open()
    }
    function takeEditRequest() {
        if (root.shown && AppModel.drafts.takeEditRequest(root.pid))
            openEditor()
    }
    Component.onCompleted: takeEditRequest()
    Connections {
        target: AppModel
        function onEditRequestChanged() { root.takeEditRequest() }
        function onLockedChanged() { root.takeEditRequest() }
    }

    onFaceChanged: {
        if (face === DraftCardData.DraftFace) {
            shrinkTimer.stop()
            shrunk = false
        } else if (fullHeight > 0 && !shrunk) {
            shrinkTimer.restart()
        } else {
            shrunk = true
        }
    }
    Timer {
        id: shrinkTimer
        interval: 1000
        onTriggered: {
            AppModel.drafts.settleAfterDecision(Calm.reduceMotion)
            root.shrunk = true
        }
    }

    CardSurface {
        anchors.fill: parent
        radius: 24
    }

    // ---- the draft card
    Column {
        id: draftColumn
        objectName: "draftColumn"
        visible: root.face === DraftCardData.DraftFace
        x: 18
        y: 18
        width: root.width - 36
        spacing: 12
        onImplicitHeightChanged: if (visible) root.fullHeight = implicitHeight
        onVisibleChanged: if (visible) root.fullHeight = implicitHeight

        DraftKindLine {
            kindLabel: root.facts.kindLabel
            drafted: root.facts.drafted
        }
        CalmText {
            objectName: "cardTitle"
            width: parent.width
            text: root.title
            font: Calm.heading
            horizontalAlignment: root.facts.titleRtl ? Text.AlignRight : Text.AlignLeft
            Accessible.role: Accessible.Heading
        }
        CalmText {
            objectName: "cardExplanation"
            width: parent.width
            visible: text.length > 0
            text: root.facts.explanation
            font: Calm.subhead
            color: Calm.slate
        }
        Rectangle {
            objectName: "holdBadge"
            visible: root.facts.held
            width: parent.width
            height: visible ? badge.implicitHeight + 24 : 0
            radius: 14
            color: Calm.mist
            DraftLeadText {
                id: badge
                x: 12
                y: 12
                width: parent.width - 24
                lead: root.facts.heldPhrase
                leadColor: root.facts.heldByReviewer ? Calm.alert : Calm.jadeText
                text: root.facts.heldText
            }
        }
        DraftHeaderRows {
            lines: root.facts.rows
        }
        DraftDetails {
            facts: root.facts
        }
        DraftBodyText {
            body: root.facts.body
            isLong: root.facts.bodyLong
            rightToLeft: root.facts.bodyRtl
            moreLabel: root.facts.moreLabel
            title: root.title
            open: root.bodyOpen
            onToggle: root.bodyOpen = !root.bodyOpen
        }
        Column {
            objectName: "afterwards"
            visible: root.facts.check !== "" || root.facts.rollback !== ""
            width: parent.width
            spacing: 4
            Row {
                visible: root.facts.check !== ""
                width: parent.width
                spacing: 6
                CalmIcon {
                    symbol: "checkmark.seal"
                    color: Calm.jadeText
                    size: Calm.footnote.pixelSize
                    y: 2
                }
                CalmText {
                    objectName: "checkLine"
                    width: parent.width - x
                    text: root.facts.check
                    font: Calm.footnote
                    color: Calm.jadeText
                }
            }
            DraftLeadText {
                objectName: "afterwardsLine"
                visible: root.facts.rollback !== ""
                lead: DraftsWords.afterwards
                text: root.facts.rollback
                font: Calm.footnote
                color: Calm.slate
                leadColor: Calm.slate
            }
        }
        Column {
            objectName: "whyLines"
            visible: root.facts.why !== "" || root.facts.shapedBy.length > 0
            width: parent.width
            spacing: 4
            DraftLeadText {
                objectName: "whyLine"
                visible: root.facts.why !== ""
                lead: DraftsWords.why
                text: root.facts.why
                font: Calm.footnote
                color: Calm.slate
                leadColor: Calm.slate
            }
            Repeater {
                model: root.facts.shapedBy
                delegate: DraftLeadText {
                    required property string modelData
                    lead: DraftsWords.shapedByYourRule
                    text: modelData
                    font: Calm.footnote
                    color: Calm.jadeText
                    leadColor: Calm.jadeText
                }
            }
        }
        Rectangle {
            objectName: "effectBox"
            visible: root.facts.effect !== ""
            width: parent.width
            height: visible ? effect.implicitHeight + 24 : 0
            radius: 14
            color: Calm.mist
            CalmText {
                id: effect
                x: 12
                y: 12
                width: parent.width - 24
                text: root.facts.effect
                font: Calm.subhead
            }
        }
        Column {
            objectName: "failureLines"
            visible: root.facts.failure !== DraftCardData.NoFailure
            width: parent.width
            spacing: 6
            CalmText {
                objectName: "failureLine"
                width: parent.width
                text: root.facts.failureLine
                font: Calm.subhead
                color: Calm.alert
            }
            DraftButton {
                objectName: "askAboutItButton"
                visible: root.facts.failure === DraftCardData.ServerFailure
                kind: Buttons.Kind.Quiet
                text: DraftsWords.askAboutIt
                accessibleName: text + ": " + root.title
                onClicked: AppModel.drafts.askAboutFailure(root.pid)
            }
            SteadyButton {
                objectName: "tryAgainButton"
                visible: root.facts.failure === DraftCardData.LocalFailure
                kind: Buttons.Kind.Quiet
                text: DraftsWords.tryAgain
                accessibleName: text + ": " + root.title
                verb: "retry"
                tapKey: "retry/" + root.pid
                onClicked: AppModel.drafts.tapRetry(root.pid)
            }
        }
        // ---- the decision area
        Loader {
            objectName: "pendingArea"
            active: root.facts.decision === DraftCardData.PendingUndo
            visible: active
            width: parent.width
            sourceComponent: root.facts.hairline ? hairline : undoBar
        }
        Row {
            objectName: "wireLine"
            visible: root.facts.decision === DraftCardData.OnTheWire
            spacing: 8
            CalmIcon {
                symbol: "paperplane"
                color: Calm.slate
                size: Calm.subhead.pixelSize
                anchors.verticalCenter: parent.verticalCenter
            }
            CalmText {
                text: root.facts.wireLine
                font: Calm.subhead
                color: Calm.slate
            }
        }
        DraftConnectionNote {
            kind: (root.facts.decision === DraftCardData.DecisionRow || root.facts.decision === DraftCardData.StaleRow)
                  ? root.facts.statusNote : DraftCardData.NoNote
            text: root.facts.statusText
        }
        DecisionRow {
            visible: root.facts.decision === DraftCardData.DecisionRow
            enabled: root.facts.statusNote === DraftCardData.NoNote
            facts: root.facts
            onApprove: AppModel.drafts.tapApprove(root.pid)
            onEdit: if (AppModel.drafts.tapEdit(root.pid)) root.openEditor()
            onLater: AppModel.drafts.tapLater(root.pid, false)
            onCancel: if (AppModel.drafts.tapCancel(root.pid, root.confirmsCancel)) confirm.open()
        }
        StaleTodayRow {
            visible: root.facts.decision === DraftCardData.StaleRow
            enabled: root.facts.statusNote === DraftCardData.NoNote
            facts: root.facts
            onRewrite: if (AppModel.drafts.tapEdit(root.pid)) root.openEditor()
            onLater: AppModel.drafts.tapLater(root.pid, true)
            onCancel: if (AppModel.drafts.tapCancel(root.pid, root.confirmsCancel)) confirm.open()
        }
    }
    // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
    // qmllint disable unqualified
    Component {
        id: undoBar
        UndoBar {
            pid: root.pid
            onUndo: AppModel.drafts.takeBack(root.pid)
        }
    }
    Component {
        id: hairline
        SendHairline {
            pid: root.pid
            onUndo: AppModel.drafts.undoWithToast(root.pid)
        }
    }
    // qmllint enable unqualified

    // ---- the sending card and the already-handled card
    Column {
        id: settledColumn
        objectName: "settledColumn"
        visible: root.face !== DraftCardData.DraftFace
        x: 18
        y: 18
        width: root.width - 36
        spacing: 10
        Accessible.role: Accessible.StaticText
        Accessible.name: root.face === DraftCardData.AlreadyFace ? DraftsWords.alreadyHandled
                                                                 : root.facts.kindLabel + ", " + root.title + ", " + root.card.sending.status
        CalmText {
            visible: root.face === DraftCardData.SendingFace
            text: root.facts.kindLabel
            wrapMode: Text.NoWrap
            font: Calm.eyebrow
            color: Calm.jadeText
        }
        CalmText {
            objectName: "sendingTitle"
            visible: root.face === DraftCardData.SendingFace
            width: parent.width
            text: root.title
            font: Calm.heading
        }
        Row {
            objectName: "sendingLine"
            visible: root.face === DraftCardData.SendingFace
            width: parent.width
            spacing: 10
            Timer {
                running: root.face === DraftCardData.SendingFace
                repeat: true
                interval: 1000
                triggeredOnStart: true
                onTriggered: root.card.refreshSending()
            }
            SendingDots { anchors.verticalCenter: parent.verticalCenter }
            CalmText {
                objectName: "sendingStatus"
                width: parent.width - 28
                text: root.card.sending.status
                font: Calm.subhead
                color: Calm.slate
            }
        }
        CalmText {
            objectName: "nothingLost"
            visible: root.face === DraftCardData.SendingFace && root.card.sending.stillGoing
            width: parent.width
            text: root.card.sending.nothingLost
            font: Calm.footnote
            color: Calm.slate
        }
        Row {
            objectName: "alreadyNote"
            visible: root.face === DraftCardData.AlreadyFace
            spacing: 10
            CalmIcon {
                symbol: "checkmark.circle"
                color: Calm.jadeText
                anchors.verticalCenter: parent.verticalCenter
            }
            CalmText {
                objectName: "alreadyText"
                text: DraftsWords.alreadyHandled
                font: Calm.body
            }
        }
    }

    CancelConfirm {
        id: confirm
        onConfirmed: AppModel.drafts.confirmCancel(root.pid)
    }
    DraftEditor {
        id: editor
        pid: root.pid
        card: root.card
    }
}
