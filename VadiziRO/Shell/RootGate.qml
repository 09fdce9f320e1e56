import QtQuick
import VadiziRO

// The root of the window's content. Signed in: the window shell, not built at
// all while the window is locked. Otherwise the first run while it is under
// way, else the sign-in page. Over it the lock screen with its password
// prompt, the "Signing you in..." cover and the question for a held sign-in
// link. A change of the text size builds the whole content anew. Nothing is
// built while the launch still reads the saved session.
Item {
    id: root
    objectName: "rootGate"
    // A narrow window or a phone's screen: the phone shell instead of the
    // desktop one. The person's place lives in the model, so it survives the swap.
    property bool compact: false
    // The signed-in content.
    property Component signedIn: compact ? phoneShell : windowShell

    // While the launch reads the saved session nothing is built: neither page is wasted.
    readonly property int gateState: AppModel.signIn.gate

    Component {
        id: windowShell
        WindowShell {}
    }
    // The pages no launch with a saved session shows are loaded by their file
    // (PageTable) when first shown, so the window's first load does not bring
    // their types.
    Component {
        id: phoneShell
        Loader {
            source: PageTable.source(AppNav.Page.PhoneShell)
        }
    }
    Component {
        id: signInPage
        Loader {
            source: PageTable.source(AppNav.Page.SignIn)
        }
    }
    Component {
        id: firstRun
        Item {
            objectName: "firstRunGate"
            PageHost {
                objectName: "firstRunPage"
                anchors.fill: parent
                kind: AppNav.Page.FirstRun
            }
        }
    }

    Loader {
        id: gate
        objectName: "gate"
        anchors.fill: parent
        sourceComponent: root.gateState === SignInArea.SignedIn ? root.signedIn
                       : root.gateState === SignInArea.FirstRun ? firstRun
                       : root.gateState === SignInArea.SignIn ? signInPage : null
        opacity: 1
        NumberAnimation {
            id: fade
            target: gate
            property: "opacity"
            from: 0.4
            to: 1
            duration: 300
            easing.type: Easing.InOutQuad
        }
    }
    // The signed-in content comes as the sign-in page goes, and with it the
    // control that had the keyboard: after a sign-in the content's first
    // control takes it once the layout is known (the home's first row), not
    // at the first Tab.
    property bool placing: false
    property int lastGate: -1
    Component.onCompleted: lastGate = gateState
    onGateStateChanged: {
        placing = gateState === SignInArea.SignedIn
                  && (lastGate === SignInArea.SignIn || lastGate === SignInArea.FirstRun)
        lastGate = gateState
    }
    Connections {
        target: gate
        function onLoaded() { Later.call(root, root.placeKeyboard) }
    }
    Connections {
        target: ShellNav
        function onLayoutKnownChanged() { Later.call(root, root.placeKeyboard) }
    }
    function placeKeyboard() {
        const content = gate.item as Item
        if (!placing || !content)
            return
        const focused = root.Window.activeFocusItem
        const onNothing = !focused || focused === root.Window.contentItem || focused === root
                          || focused === gate || focused === content
        // A control has it already (a text size rebuild, a sheet): it stays there.
        if (!onNothing) {
            placing = false
            return
        }
        if (!ShellNav.layoutKnown)
            return
        placing = false
        const first = content.nextItemInFocusChain(true)
        for (let at = first; at; at = at.parent) {
            if (at === content) {
                first.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    // Going into, through or out of the first run fades in, 0.3 s.
    property int shownStage: AppModel.signIn.stage
    onShownStageChanged: if (!Calm.reduceMotion) fade.restart()

    // The text size is the content's identity: every font is set again. The
    // keyboard stays on the control it was on, built anew.
    KeptFocus {
        id: keptFocus
    }
    Connections {
        target: AppModel.display
        function onTextScaleChanged() {
            keptFocus.keep(gate, root.Window.activeFocusItem)
            gate.active = false
            gate.active = true
            keptFocus.giveBack(gate)
        }
    }

    Loader {
        objectName: "lockLayer"
        anchors.fill: parent
        active: AppModel.locked
        source: PageTable.source(AppNav.Page.LockScreen)
    }
    // The overlays below are made only while they show: none is on a first frame.
    Loader {
        objectName: "passwordPromptSlot"
        anchors.fill: parent
        active: AppModel.ownerAuth ? AppModel.ownerAuth.prompting : false
        source: PageTable.source(AppNav.Page.PasswordPrompt)
    }
    Loader {
        objectName: "redeemingCoverSlot"
        anchors.fill: parent
        active: AppModel.signIn.isRedeeming
        sourceComponent: Rectangle {
            objectName: "redeemingCover"
            anchors.fill: parent
            color: Qt.rgba(Calm.ground.r, Calm.ground.g, Calm.ground.b, 0.92)
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
            }
            Column {
                anchors.centerIn: parent
                spacing: 14
                OrbMark {
                    size: 48
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                CalmText {
                    wrapMode: Text.NoWrap
                    text: SignInWords.signingIn
                    textFormat: Text.PlainText
                    font: Calm.body
                    color: Calm.ink
                }
            }
        }
    }
    Loader {
        objectName: "heldLinkSlot"
        anchors.fill: parent
        active: AppModel.signIn.hasHeldLink && !AppModel.locked
        source: PageTable.source(AppNav.Page.HeldLink)
    }
}
