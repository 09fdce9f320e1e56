import QtQuick
import VadiziRO

// The tray's panel: the status at a glance, by phase, and the ways into the
// main window. Everything it shows comes from PanelStatus; every button goes
// through ShellCommands.
FocusScope {
    id: panel
    objectName: "trayPanel"
    width: 340
    implicitWidth: 340
    implicitHeight: column.implicitHeight + 32
    height: implicitHeight
    Accessible.role: Accessible.Pane
    Accessible.name: ShellWords.vezaru

    property PanelStatus status: PanelStatus {}
    readonly property int phase: status.phase
    readonly property bool hasCards: phase === PanelStatus.Phase.Ready || phase === PanelStatus.Phase.Stale
    readonly property bool hasActions: hasCards || phase === PanelStatus.Phase.NotSetUp

    CalmBackground {
        anchors.fill: parent
    }

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12

        Item {
            objectName: "panelHeader"
            width: parent.width
            height: Math.max(mark.height, headerNote.implicitHeight)
            Wordmark {
                id: mark
            }
            CalmText {
                id: headerNote
                objectName: "panelNote"
                anchors.right: parent.right
                anchors.baseline: parent.bottom
                width: Math.min(implicitWidth, parent.width - mark.width - 8)
                visible: panel.phase === PanelStatus.Phase.Ready && panel.status.note !== ""
                text: panel.status.note
                font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                color: Calm.slate
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignRight
            }
        }

        RefreshNote {
            objectName: "panelRefreshNote"
            visible: panel.phase === PanelStatus.Phase.Stale
            width: parent.width
            asOf: panel.status.asOf
            onRetry: ShellCommands.refresh()
        }

        Column {
            objectName: "panelTitleBlock"
            visible: panel.phase === PanelStatus.Phase.SignedOut || panel.phase === PanelStatus.Phase.Unreachable || panel.phase === PanelStatus.Phase.NotSetUp
            width: parent.width
            spacing: 6
            Accessible.role: Accessible.StaticText
            Accessible.name: panel.status.detail ? panel.status.title + ", " + panel.status.detail : panel.status.title
            CalmText {
                objectName: "panelTitle"
                width: parent.width
                text: panel.status.title
                font: Calm.font(Calm.Semibold, Calm.Title3, 19, Calm.textScale)
            }
            CalmText {
                objectName: "panelDetail"
                width: parent.width
                visible: text !== ""
                text: panel.status.detail
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                color: Calm.slate
            }
        }

        CalmButton {
            id: signInButton
            objectName: "panelSignInButton"
            visible: panel.phase === PanelStatus.Phase.SignedOut
            text: ShellWords.openVezaruToSignIn
            kind: Buttons.Kind.Primary
            fullWidth: true
            focus: visible
            onClicked: ShellCommands.openFromPanel("")
        }
        CalmButton {
            objectName: "panelTryAgainButton"
            visible: panel.phase === PanelStatus.Phase.Unreachable
            text: ShellWords.tryAgain
            kind: Buttons.Kind.Secondary
            fullWidth: true
            onClicked: ShellCommands.refresh()
        }

        Item {
            objectName: "panelLoadingCard"
            visible: panel.phase === PanelStatus.Phase.Loading
            width: parent.width
            height: loadingColumn.implicitHeight + 28
            CardSurface {
                anchors.fill: parent
                radius: 18
            }
            Column {
                id: loadingColumn
                x: 14
                y: 14
                width: parent.width - 28
                spacing: 10
                CalmText {
                    objectName: "panelLoadingTitle"
                    width: parent.width
                    text: panel.status.title + "..."
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                    color: Calm.slate
                }
                SkeletonLines {
                    lines: 2
                    label: ShellWords.loadingPanel
                }
            }
        }

        Row {
            objectName: "panelLockLine"
            visible: panel.hasCards && panel.status.locked
            width: parent.width
            spacing: 6
            CalmIcon {
                symbol: "lock.fill"
                color: Calm.slate
                size: lockText.font.pixelSize
                anchors.verticalCenter: lockText.verticalCenter
            }
            CalmText {
                id: lockText
                width: parent.width - x
                text: panel.status.lockedLine
                font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                color: Calm.slate
            }
        }

        PanelCard {
            id: waitingCard
            objectName: "panelWaitingCard"
            visible: panel.hasCards
            width: parent.width
            hint: panel.status.waitingHint
            Accessible.name: panel.status.waitingLine
            onClicked: ShellCommands.openFromPanel("today")
            Item {
                width: waitingCard.availableWidth
                height: Math.max(waitingRow.implicitHeight, 20)
                Row {
                    id: waitingRow
                    spacing: 10
                    width: parent.width - 22
                    CalmText {
                        id: countText
                        objectName: "panelWaitingCount"
                        visible: panel.status.waiting >= 1
                        text: String(panel.status.waiting)
                        font: Calm.font(Calm.Light, Calm.LargeTitle, 40, Calm.textScale)
                        wrapMode: Text.NoWrap
                    }
                    CalmText {
                        objectName: "panelWaitingCaption"
                        anchors.baseline: countText.visible ? countText.baseline : undefined
                        width: parent.width - (countText.visible ? countText.width + 10 : 0)
                        text: panel.status.waiting >= 1 ? panel.status.waitingCaption : panel.status.waitingLine
                        font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                        color: panel.status.waiting >= 1 ? Calm.ink : Calm.slate
                    }
                }
                CalmIcon {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "chevron.right"
                    color: Calm.slate
                    size: 12
                    Accessible.ignored: true
                }
            }
        }

        PanelCard {
            id: nextCard
            objectName: "panelNextCard"
            visible: panel.hasCards
            width: parent.width
            hint: panel.status.nextHint
            Accessible.name: panel.status.dueSpoken
            onClicked: ShellCommands.openFromPanel("goals")
            Item {
                width: nextCard.availableWidth
                height: dueColumn.implicitHeight
                Column {
                    id: dueColumn
                    width: parent.width - 22
                    spacing: 4
                    CalmText {
                        objectName: "panelDueHeading"
                        width: parent.width
                        text: panel.status.dueHeading.toUpperCase()
                        font: Calm.eyebrow
                        color: panel.status.dueKind === PanelStatus.DueKind.Overdue ? Calm.alert : Calm.jadeText
                    }
                    CalmText {
                        objectName: "panelDueTitle"
                        width: parent.width
                        text: panel.status.dueTitle
                        font: Calm.font(Calm.Semibold, Calm.Body, 17, Calm.textScale)
                        color: panel.status.dueKind === PanelStatus.DueKind.Clear ? Calm.slate : Calm.ink
                        maximumLineCount: 3
                        elide: Text.ElideRight
                    }
                    CalmText {
                        objectName: "panelDueDetail"
                        width: parent.width
                        visible: text !== ""
                        text: panel.status.dueDetail
                        font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                        color: panel.status.dueKind === PanelStatus.DueKind.Overdue ? Calm.alert : Calm.slate
                    }
                }
                CalmIcon {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    symbol: "chevron.right"
                    color: Calm.slate
                    size: 12
                    Accessible.ignored: true
                }
            }
        }

        Column {
            objectName: "panelActions"
            visible: panel.hasActions
            width: parent.width
            spacing: 8
            CalmButton {
                objectName: "panelOpenButton"
                text: ShellWords.openVezaru
                kind: Buttons.Kind.Primary
                fullWidth: true
                focus: panel.hasActions
                onClicked: ShellCommands.openFromPanel("")
            }
            CalmButton {
                objectName: "panelTalkButton"
                text: panel.status.talkTitle
                kind: Buttons.Kind.Secondary
                fullWidth: true
                onClicked: ShellCommands.openFromPanel("talk")
            }
        }

        Rectangle {
            objectName: "panelDivider"
            width: parent.width
            height: 1
            color: Calm.divider
        }

        Item {
            objectName: "panelFooter"
            width: parent.width
            height: quitButton.implicitHeight
            CalmButton {
                id: quitButton
                objectName: "panelQuitButton"
                text: ShellWords.quitVezaru
                kind: Buttons.Kind.Quiet
                focusPolicy: Qt.NoFocus
                onClicked: ShellCommands.quit()
            }
            CalmButton {
                objectName: "panelSettingsButton"
                anchors.right: parent.right
                visible: panel.status.signedIn
                text: ShellWords.settings
                kind: Buttons.Kind.Quiet
                focusPolicy: Qt.NoFocus
                onClicked: ShellCommands.openFromPanel("account")
            }
        }
    }

    // The panel's keys; each works only in the phases that show its control.
    Shortcut {
        sequence: "Ctrl+O"
        enabled: panel.phase === PanelStatus.Phase.SignedOut || panel.hasActions
        onActivated: ShellCommands.openFromPanel("")
    }
    Shortcut {
        sequence: "Ctrl+1"
        enabled: panel.hasCards
        onActivated: ShellCommands.openFromPanel("today")
    }
    Shortcut {
        sequence: "Ctrl+2"
        enabled: panel.hasCards
        onActivated: ShellCommands.openFromPanel("goals")
    }
    Shortcut {
        sequence: panel.status.talkShortcut
        enabled: panel.hasActions
        onActivated: ShellCommands.openFromPanel("talk")
    }
    Shortcut {
        sequence: "Ctrl+,"
        enabled: panel.status.signedIn
        onActivated: ShellCommands.openFromPanel("account")
    }
    Shortcut {
        sequence: ShellKeys.Quit
        onActivated: ShellCommands.quit()
    }
}
