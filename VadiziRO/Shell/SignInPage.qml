import QtQuick
import VadiziRO

// The page of a window nobody is signed in to: the browser sign-in first, and
// behind "I have a link" a pasted link, an e-mailed link, Google and a
// password. It starts nothing itself: every action goes to the model, and
// progress and failures are read back from it. Return belongs to the focused
// field (its form) or the focused button; the page has no key handler of its own.
Flickable {
    id: root
    objectName: "signInPage"
    property bool showOtherWays: false
    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 80)
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    Accessible.role: Accessible.Pane
    Accessible.name: SignInWords.title
    // What a press just opened (from `revealing` down to `revealingEnd`), or
    // what took the keyboard's focus, brought into view once the columns have
    // placed it; its top wins when it is taller than the page. A flick by the
    // person ends it.
    property Item revealing: null
    property Item revealingEnd: null
    function reveal(item, end) {
        revealing = item
        revealingEnd = end ?? item
        Later.call(root, root.scrollToRevealing)
    }
    function scrollToRevealing() {
        const first = revealing
        const last = revealingEnd
        if (!first || !last || !last.visible || last.height <= 0)
            return
        // The columns place what just showed only when next drawn; place it now.
        for (let up = last.parent; up && up !== root.contentItem; up = up.parent) {
            if (typeof up.forceLayout === "function")
                up.forceLayout()
        }
        const margin = 20
        const top = first.mapToItem(root.contentItem, 0, 0).y - margin
        const bottom = last.mapToItem(root.contentItem, 0, 0).y + last.height + margin
        let target = root.contentY
        if (bottom > target + root.height)
            target = bottom - root.height
        if (top < target)
            target = top
        target = Math.max(0, Math.min(target, root.contentHeight - root.height))
        if (Math.abs(target - root.contentY) < 1)
            return
        if (Calm.reduceMotion) {
            root.contentY = target
        } else {
            scrolling.to = target
            scrolling.restart()
        }
    }
    NumberAnimation {
        id: scrolling
        target: root
        property: "contentY"
        duration: 250
        easing.type: Easing.InOutQuad
    }
    onContentHeightChanged: if (revealing) Later.call(root, root.scrollToRevealing)
    // The open password form, kept in view whole while it is used.
    property Item passwordForm: null
    readonly property bool noticeByForm: passwordForm !== null && passwordForm.visible
    // A notice under the open form: the form, its button and the notice stay in view.
    Connections {
        target: AppModel.signIn
        function onNoticeChanged() {
            if (AppModel.signIn.notice.length > 0 && root.noticeByForm)
                root.reveal(root.passwordForm, formNoticeSlot)
        }
    }
    onMovementStarted: revealing = null
    // A control the keyboard moves to is brought into view.
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const item = root.Window.activeFocusItem
            for (let up = item; up; up = up.parent) {
                if (up === root) {
                    if (item !== root)
                        root.reveal(item)
                    return
                }
            }
        }
    }

    Column {
        id: column
        width: Math.min(root.width - 40, 440)
        x: (root.width - width) / 2
        y: Math.max(40, (root.height - implicitHeight) / 2)
        spacing: 18

        // The model's sentence: after a failed sign-in, a sign-out elsewhere or an empty clipboard.
        CalmText {
            objectName: "waitingNotice"
            width: column.width
            visible: text.length > 0 && AppModel.signIn.browser === SignInArea.Waiting
            text: AppModel.signIn.notice
            horizontalAlignment: Text.AlignHCenter
            font: Calm.subhead
            color: Calm.alert
            Accessible.role: Accessible.AlertMessage
        }

        BrowserWaitingView {
            width: column.width
            visible: AppModel.signIn.browser === SignInArea.Waiting
        }

        Column {
            objectName: "signInFinishing"
            width: column.width
            visible: AppModel.signIn.browser === SignInArea.Finishing
            spacing: 18
            OrbMark {
                size: 64
                anchors.horizontalCenter: parent.horizontalCenter
            }
            CalmText {
                wrapMode: Text.NoWrap
                anchors.horizontalCenter: parent.horizontalCenter
                text: SignInWords.signingIn
                textFormat: Text.PlainText
                font: Calm.title
                color: Calm.ink
            }
        }

        Column {
            id: main
            objectName: "signInMain"
            width: column.width
            visible: AppModel.signIn.browser === SignInArea.Off
            spacing: 18

            OrbMark {
                size: 64
                anchors.horizontalCenter: parent.horizontalCenter
            }
            CalmText {
                objectName: "signInTitle"
                width: main.width
                horizontalAlignment: Text.AlignHCenter
                text: SignInWords.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Calm.display
                color: Calm.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            CalmText {
                objectName: "signInSubtitle"
                width: main.width
                horizontalAlignment: Text.AlignHCenter
                text: SignInWords.subtitle
                color: Calm.slate
            }
            // The notice sits here, between the subtitle and the browser button,
            // or under the password form while that is open: a refusal of the
            // password stands by the button that was pressed, in view with it.
            Item {
                id: topNoticeSlot
                width: main.width
                height: visible ? notice.implicitHeight : 0
                visible: AppModel.signIn.notice.length > 0 && !root.noticeByForm
                CalmText {
                    id: notice
                    objectName: "signInNotice"
                    parent: root.noticeByForm ? formNoticeSlot : topNoticeSlot
                    width: parent.width
                    text: AppModel.signIn.notice
                    horizontalAlignment: Text.AlignHCenter
                    font: Calm.subhead
                    color: Calm.alert
                }
            }
            CalmButton {
                id: browserButton
                objectName: "browserSignInButton"
                kind: Buttons.Kind.Primary
                fullWidth: true
                minHeight: 56
                symbol: "arrow.up.forward.app"
                text: SignInWords.browserButton
                Accessible.description: SignInWords.browserHint
                onClicked: AppModel.signIn.startBrowserSignIn()
            }
            AppleSignInButton {}
            CalmButton {
                id: otherWaysButton
                objectName: "otherWaysButton"
                anchors.horizontalCenter: parent.horizontalCenter
                kind: Buttons.Kind.Quiet
                text: root.showOtherWays ? SignInWords.hideOtherWays : SignInWords.showOtherWays
                Accessible.description: root.showOtherWays ? SignInWords.expanded : SignInWords.collapsed
                onClicked: {
                    root.showOtherWays = !root.showOtherWays
                    if (root.showOtherWays)
                        root.reveal(otherWaysButton, otherWays)
                }
            }
            Column {
                id: otherWays
                objectName: "otherWays"
                width: main.width
                visible: opacity > 0
                opacity: root.showOtherWays ? 1 : 0
                height: root.showOtherWays ? implicitHeight : 0
                spacing: 12
                Behavior on opacity {
                    enabled: !Calm.reduceMotion
                    NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
                }
                PasteLinkButton {}
                EmailLinkForm {
                    width: main.width
                }
                SocialSignInButtons {
                    width: main.width
                    visible: AppModel.signIn.state !== SignInArea.Sent
                    onPasswordFormOpened: form => {
                        root.passwordForm = form
                        root.reveal(form)
                    }
                }
                Item {
                    id: formNoticeSlot
                    width: main.width
                    visible: root.noticeByForm && AppModel.signIn.notice.length > 0
                    height: visible ? notice.implicitHeight : 0
                }
            }
        }
    }
}
