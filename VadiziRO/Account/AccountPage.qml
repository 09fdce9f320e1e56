import QtQuick
import VadiziRO

// The account page: who is signed in, the lock, apps, memory rows, devices
// with sign-out, blocked people, help, deleting the account and the version.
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

    Component.onCompleted: {
        AppModel.account.reload()
        if (AppModel.groups.available)
            AppModel.groups.loadBlockedList()
    }

    CalmBackground { anchors.fill: parent }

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
                            font: Calm.font(Calm.Semibold, Calm.Title3, 19)
                        }
                        CalmText {
                            objectName: "identityLine"
                            width: parent.width
                            text: AppModel.account.identityLine
                            font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
                            color: Calm.slate
                        }
                    }
                }
            }

            SectionLabel { text: "Privacy"; color: Calm.slate }
            AccountCard {
                CalmText {
                    objectName: "lockNote"
                    width: parent.width
                    text: AppModel.account.lockNote
                    font: Calm.font(Calm.Regular, Calm.Body, 17)
                }
            }

            SectionLabel { text: "Your apps"; color: Calm.slate }
            AccountRowCard {
                objectName: "appsRow"
                title: "Connect your apps"
                detail: AppModel.learning.connectedCount <= 0
                        ? "Gmail, Calendar, Granola and Bluesky, so your Zurur iv Adoze has something to work with."
                        : AppModel.learning.connectedCount + " connected. Add more whenever you like."
                onActivated: AppModel.openConnectApps()
            }
            UpdateChip {}

            SectionLabel { text: "Memory"; color: Calm.slate }
            AccountRowCard {
                objectName: "learnedRow"
                title: AppModel.account.learnedTitle
                detail: "Every note it keeps about you, with a way to correct or forget each one."
            }
            AccountRowCard {
                objectName: "rulesRow"
                title: "Rules from your corrections"
                detail: "What it learned from the drafts you fixed. Only your yes turns one on."
            }
            AccountRowCard {
                objectName: "taughtRow"
                title: "Skills you taught"
                detail: "Tasks you walked it through. Each stays off until you read it and turn it on."
            }

            SectionLabel { text: "Signed-in devices"; color: Calm.slate }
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
                        DeviceRow {
                            objectName: "device_" + model.deviceId
                            width: devices.width
                            first: index === 0
                            deviceId: model.deviceId
                            name: model.name
                            platform: model.platform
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
            CalmText {
                objectName: "deviceNote"
                width: parent.width
                visible: AppModel.account.deviceNote.length > 0
                text: AppModel.account.deviceNote
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
                color: Calm.alert
            }

            Row {
                objectName: "signingOutRow"
                visible: AppModel.account.isSigningOut
                spacing: 10
                Accessible.role: Accessible.StaticText
                Accessible.name: "Signing out..."
                AccountSpinner { anchors.verticalCenter: parent.verticalCenter }
                CalmText {
                    text: "Signing out..."
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
                    color: Calm.slate
                }
            }
            CalmText {
                objectName: "signOutNote"
                width: parent.width
                visible: AppModel.account.signOutProblem.length > 0
                text: AppModel.account.signOutProblem
                font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
                color: Calm.alert
            }
            CalmButton {
                objectName: "signOutHere"
                width: parent.width
                fullWidth: true
                kind: "secondary"
                text: "Sign out of this device"
                enabled: !AppModel.account.isSigningOut && !AppModel.account.locked
                onClicked: AppModel.account.signOut(false)
            }
            CalmButton {
                objectName: "signOutEverywhere"
                width: parent.width
                fullWidth: true
                kind: "destructive"
                text: "Sign out everywhere"
                enabled: !AppModel.account.isSigningOut && !AppModel.account.locked
                onClicked: everywhereConfirm.open()
            }

            // Blocked people, only where groups exist for the person.
            SectionLabel {
                visible: AppModel.groups.available
                text: "Blocked people"
                color: Calm.slate
            }
            AccountCard {
                objectName: "blockedCard"
                visible: AppModel.groups.available
                CalmText {
                    objectName: "blockedEmpty"
                    width: parent.width
                    visible: blockedRepeater.count === 0
                    text: "You have not blocked anyone."
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
                    color: Calm.slate
                }
                Repeater {
                    id: blockedRepeater
                    model: AppModel.groups.blockedList
                    Item {
                        width: parent.width
                        height: 44
                        CalmText {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - unblock.width - 12
                            text: model.name
                            font: Calm.font(Calm.Regular, Calm.Body, 17)
                        }
                        CalmButton {
                            id: unblock
                            objectName: "unblock_" + model.personId
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            kind: "quiet"
                            text: "Unblock"
                            Accessible.name: "Unblock " + model.name
                            onClicked: AppModel.groups.unblockPerson(model.personId)
                        }
                    }
                }
            }

            SectionLabel { text: "Help"; color: Calm.slate }
            AccountRowCard {
                objectName: "supportRow"
                enabled: true
                title: "Contact and report a problem"
                detail: "Something wrong, or someone behaving badly? Write to us and a person answers."
                onActivated: LinkBuilder.open(AppModel.account.supportLink.toString())
            }

            SectionLabel { text: "Your account"; color: Calm.slate }
            AccountCard {
                objectName: "deleteCard"
                CalmText {
                    width: parent.width
                    text: "Delete your Vezaru account and everything your Zurur iv Adoze keeps about you."
                    font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
                    color: Calm.slate
                }
                CalmButton {
                    objectName: "deleteAccount"
                    kind: "quiet"
                    text: "Delete my account"
                    Accessible.description: "Explains what is deleted, then asks you to confirm"
                    enabled: !AppModel.account.locked && !AppModel.account.isSigningOut
                    onClicked: AppModel.account.beginDeletion()
                }
            }

            Column {
                objectName: "aboutBlock"
                width: parent.width
                spacing: 4
                topPadding: 8
                SectionLabel { text: "About" }
                CalmText {
                    objectName: "versionLine"
                    width: parent.width
                    text: AppModel.account.versionLine
                    font: Calm.font(Calm.Regular, Calm.Footnote, 13)
                    color: Calm.slate
                }
            }
        }
    }

    AccountConfirm {
        id: deviceConfirm
        objectName: "deviceConfirm"
        title: "Sign out " + page.confirmTitle + "?"
        action: "Sign out " + page.confirmTitle
        message: page.confirmTitle.charAt(0).toUpperCase() + page.confirmTitle.slice(1)
                 + " will need to sign in again. This device stays signed in."
        onConfirmed: AppModel.account.revokeDevice(page.confirmId)
        onDismissed: { page.confirmId = ""; page.confirmName = "" }
    }
    AccountConfirm {
        id: everywhereConfirm
        objectName: "everywhereConfirm"
        title: "Sign out of Vezaru on every device?"
        action: "Sign out everywhere"
        message: "Your phone, your computers and your watch will all need to sign in again."
        onConfirmed: AppModel.account.signOut(true)
    }
    DeleteAccountSheet {
        onLeave: page.leave()
    }
}
