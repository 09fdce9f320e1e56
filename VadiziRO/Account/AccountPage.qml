pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The account page: who is signed in, the lock, apps, memory rows, the
// display choices, devices with sign-out, blocked people, help, deleting the account and the version.
// Reads AppModel.account; `leave()` asks the placing shell to close the page
// after this device signed out or the account was deleted.
Item {
    id: page
    objectName: "accountPage"
    anchors.fill: parent
    signal leave()
    // The device whose sign-out awaits a yes.
    property string confirmId
    property string confirmName
    readonly property string confirmTitle: AppModel.account.deviceTitle(confirmName)

    Component.onDestruction: if (AppModel && AppModel.account) AppModel.account.showing(false)
    Component.onCompleted: {
        AppModel.account.showing(true)
        // The apps row names what is connected from the start, not only
        // once the connect page has been opened.
        AppModel.learning.refreshConnections()
        if (AppModel.groups.available)
            AppModel.groups.loadBlockedList()
    }

    CalmBackground { anchors.fill: parent }

    FocusReveal {
        flickable: scroller
    }
    Flickable {
        id: scroller
        objectName: "accountScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            objectName: "accountColumn"
            width: Math.min(640 * Calm.textScale, scroller.width) - 40
            x: (scroller.width - width) / 2
            y: 20
            spacing: 18

            // Who is signed in.
            AccountCard {
                objectName: "identityCard"
                Accessible.role: Accessible.StaticText
                Accessible.name: AppModel.account.identityName + ". " + AppModel.account.identityLine
                Row {
                    width: parent.width
                    spacing: 14
                    Avatar {
                        objectName: "identityAvatar"
                        initial: AppModel.account.initial
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.ignored: true
                    }
                    Column {
                        spacing: 2
                        width: parent.width - x
                        anchors.verticalCenter: parent.verticalCenter
                        CalmText {
                            objectName: "identityName"
                            width: parent.width
                            text: AppModel.account.identityName
                            font: Calm.font(Calm.Semibold, Calm.Title3, 19, Calm.textScale)
                        }
                        CalmText {
                            objectName: "identityLine"
                            width: parent.width
                            text: AppModel.account.identityLine
                            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                            color: Calm.slate
                        }
                    }
                }
            }

            OneJobSection {
                onLeaving: page.leave()
            }

            SectionLabel { text: AccountWords.privacy; color: Calm.slate }
            AccountCard {
                CalmText {
                    objectName: "lockNote"
                    width: parent.width
                    text: AppModel.account.lockNote
                    font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                }
            }
            // Only once the assistant's checks gave a summary.
            AccountRowCard {
                objectName: "trustRow"
                visible: AppModel.account.trustSummary.length > 0
                title: AccountWords.howYourAssistantIsProtected
                detail: AccountWords.trustDetail
                Accessible.description: detail + " " + AppModel.account.trustSummary
                onActivated: AppModel.account.openTrust()
                CalmText {
                    objectName: "trustSummary"
                    width: parent.width
                    text: AppModel.account.trustSummary
                    font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                    color: Calm.slate
                }
            }

            SectionLabel { text: AccountWords.yourApps; color: Calm.slate }
            AccountRowCard {
                objectName: "appsRow"
                title: AccountWords.connectYourApps
                detail: AppModel.learning.connectedCount <= 0
                        ? AccountWords.connectAppsDetail
                        : AccountWords.connectedCount.arg(AppModel.learning.connectedCount)
                onActivated: AppModel.learning.openConnectApps()
                Item { width: 1; height: 2 }
                ConnectedAppsStrip { size: 26 }
            }
            UpdateChip {}

            SectionLabel { text: AccountWords.memory; color: Calm.slate }
            AccountRowCard {
                objectName: "learnedRow"
                title: AppModel.account.learnedTitle
                detail: AccountWords.learnedDetail
                onActivated: AppModel.account.openLearned()
            }
            AccountRowCard {
                objectName: "rulesRow"
                title: AccountWords.rulesFromYourCorrections
                detail: AccountWords.rulesDetail
                onActivated: AppModel.account.openRules()
            }
            AccountRowCard {
                objectName: "taughtRow"
                title: AccountWords.skillsYouTaught
                detail: AccountWords.skillsDetail
                onActivated: AppModel.account.openTaught()
            }
            JustForYouSection {}
            DisplaySection {}

            SectionLabel { text: AccountWords.signedInDevices; color: Calm.slate }
            Item {
                objectName: "devicesList"
                width: parent.width
                height: devices.height
                ListSurface { anchors.fill: parent }
                Column {
                    id: devices
                    width: parent.width
                    Repeater {
                        model: AppModel.account.devices
                        // A device signed out: the keyboard goes on to the next one's sign-out.
                        onItemRemoved: (index, item) => LeavingRow.passFocus(item)
                        DeviceRow {
                            required property var model
                            required property int index
                            objectName: "device_" + model.deviceId
                            width: devices.width
                            first: index === 0
                            deviceId: model.deviceId
                            name: model.name
                            symbol: model.symbol
                            detail: model.detail
                            current: model.current
                            onSignOutAsked: {
                                page.confirmId = deviceId
                                page.confirmName = name
                                deviceConfirm.open()
                            }
                        }
                    }
                }
            }
            StatusLine {
                objectName: "deviceNote"
                width: parent.width
                kind: StatusLine.Problem
                text: AppModel.account.deviceNote
            }

            // Only from the model's state: never on this desktop.
            AccountStatusBlock {
                objectName: "watchBlock"
                shows: AppModel.account.showsWatch
                heading: AccountWords.appleWatch
                line: AppModel.account.watchLine
                busy: AppModel.account.watchBusy
                button: AppModel.account.watchButton
                onActed: AppModel.account.watchSignIn()
            }
            AccountStatusBlock {
                objectName: "notificationsBlock"
                shows: AppModel.account.showsNotifications
                heading: AccountWords.notifications
                line: AppModel.account.notificationsLine
                busy: AppModel.account.notificationsBusy
                button: AppModel.account.notificationsButton
                onActed: AppModel.account.notificationsAction()
            }

            StatusLine {
                objectName: "signingOutRow"
                visible: AppModel.account.isSigningOut
                kind: StatusLine.Busy
                text: AccountWords.signingOut
                color: Calm.slate
            }
            StatusLine {
                objectName: "signOutNote"
                width: parent.width
                kind: StatusLine.Problem
                text: AppModel.account.signOutProblem
            }
            CalmButton {
                objectName: "signOutHere"
                width: parent.width
                fullWidth: true
                kind: Buttons.Kind.Secondary
                text: AccountWords.signOutOfThisDevice
                enabled: !AppModel.account.isSigningOut && !AppModel.account.locked
                onClicked: AppModel.account.signOut(false)
            }
            CalmButton {
                objectName: "signOutEverywhere"
                width: parent.width
                fullWidth: true
                kind: Buttons.Kind.Destructive
                text: AccountWords.signOutEverywhere
                enabled: !AppModel.account.isSigningOut && !AppModel.account.locked
                onClicked: everywhereConfirm.open()
            }

            // Blocked people, only where groups exist for the person.
            SectionLabel {
                visible: AppModel.groups.available
                text: AccountWords.blockedPeople
                color: Calm.slate
            }
            AccountCard {
                objectName: "blockedCard"
                visible: AppModel.groups.available
                CalmText {
                    objectName: "blockedEmpty"
                    width: parent.width
                    visible: blockedRepeater.count === 0
                    text: AppModel.groups.blockedLoad === GroupsModel.Loading ? AccountWords.loading
                                                                              : AccountWords.youHaveNotBlockedAnyone
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                    color: Calm.slate
                }
                Repeater {
                    id: blockedRepeater
                    model: AppModel.groups.blockedList
                    // Unblocked: the keyboard goes on to the next one's Unblock.
                    onItemRemoved: (index, item) => LeavingRow.passFocus(item)
                    Item {
                        id: blockedRow
                        required property var model
                        width: parent.width
                        height: 44
                        CalmText {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - unblock.width - 12
                            text: blockedRow.model.name
                            font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
                        }
                        CalmButton {
                            id: unblock
                            objectName: "unblock_" + blockedRow.model.personId
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            kind: Buttons.Kind.Quiet
                            text: AccountWords.unblock
                            Accessible.name: AccountWords.unblockNamed.arg(blockedRow.model.name)
                            onClicked: AppModel.groups.unblockPerson(blockedRow.model.personId)
                        }
                    }
                }
                // How the last unblock ended: nothing on success, why on failure.
                CalmText {
                    id: unblockNote
                    objectName: "unblockNote"
                    property string said
                    visible: said.length > 0
                    width: parent.width
                    text: said
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                    color: Calm.alert
                    Connections {
                        target: AppModel.groups
                        function onDone(what, id, problem) {
                            if (what === GroupsModel.Action.Unblock)
                                unblockNote.said = problem
                        }
                    }
                }
            }

            SectionLabel { text: AccountWords.help; color: Calm.slate }
            AccountRowCard {
                objectName: "supportRow"
                enabled: true
                title: AccountWords.contactAndReportAProblem
                detail: AccountWords.contactDetail
                onActivated: LinkBuilder.open(String(AppModel.account.supportLink))
                CalmText {
                    objectName: "supportAddress"
                    width: parent.width
                    text: AppModel.account.supportAddress
                    font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                    color: Calm.jadeText
                }
            }

            SectionLabel { text: AccountWords.yourAccount; color: Calm.slate }
            AccountCard {
                objectName: "deleteCard"
                CalmText {
                    width: parent.width
                    text: AccountWords.deleteDetail
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                    color: Calm.slate
                }
                CalmButton {
                    objectName: "deleteAccount"
                    kind: Buttons.Kind.Quiet
                    alertTone: true
                    text: AccountWords.deleteMyAccount
                    Accessible.description: AccountWords.deleteHint
                    enabled: !AppModel.account.locked && !AppModel.account.isSigningOut
                    onClicked: AppModel.account.beginDeletion()
                }
            }

            Column {
                objectName: "aboutBlock"
                width: parent.width
                spacing: 4
                topPadding: 8
                SectionLabel { text: AccountWords.about }
                CalmText {
                    objectName: "versionLine"
                    width: parent.width
                    text: AppModel.account.versionLine
                    font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                    color: Calm.slate
                }
                // The tray's status note, as of now; the line goes when there is none.
                PanelStatus { id: aboutStatus }
                CalmText {
                    objectName: "statusLine"
                    width: parent.width
                    visible: text !== ""
                    text: aboutStatus.note
                    font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                    color: Calm.slate
                }
                CalmText {
                    objectName: "setUpLine"
                    width: parent.width
                    text: AppModel.account.setUpLine
                    font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                    color: Calm.slate
                }
            }
        }
    }

    AccountConfirm {
        id: deviceConfirm
        objectName: "deviceConfirm"
        title: AccountWords.signOutQuestion.arg(page.confirmTitle)
        action: AccountWords.signOutNamed.arg(page.confirmTitle)
        message: AccountWords.needsToSignInAgain
                 .arg(page.confirmTitle.charAt(0).toUpperCase() + page.confirmTitle.slice(1))
        onConfirmed: AppModel.account.revokeDevice(page.confirmId)
        onDismissed: { page.confirmId = ""; page.confirmName = "" }
    }
    AccountConfirm {
        id: everywhereConfirm
        objectName: "everywhereConfirm"
        title: AccountWords.signOutEverywhereQuestion
        action: AccountWords.signOutEverywhere
        message: AccountWords.everywhereNote
        onConfirmed: AppModel.account.signOut(true)
    }
    DeleteAccountSheet {
        accountPage: page
        onLeave: page.leave()
    }
}
