import QtQuick
import VadiziRO

// A sheet over the goal page: a dimmed backdrop and a panel with a title,
// one toolbar button and scrolling content on the window background.
Item {
    id: root
    objectName: "goalSheetFrame"
    property string title
    property string closeLabel: GoalsWords.cancel
    property bool closeOnLeft: true
    property real panelWidth: 520
    // A dialog that asks for a size of its own stands at least this high.
    property real panelMinHeight: 0
    default property alias content: holder.data
    signal closeRequested()
    // Scrolls what just appeared (a confirmation, a done line) into view,
    // again while the content and the panel grow around it; a flick by the
    // person ends it.
    property Item revealing: null
    function reveal(item) {
        revealing = item
        Later.call(root, root.scrollToRevealing)
    }
    function scrollToRevealing() {
        const item = revealing
        if (!item || !item.visible)
            return
        // The columns place what just showed only when next drawn; place it now.
        for (let up = item; up && up !== scroll.contentItem; up = up.parent) {
            if (typeof up.forceLayout === "function")
                up.forceLayout()
        }
        const top = item.mapToItem(scroll.contentItem, 0, 0).y
        let y = scroll.contentY
        if (top + item.height > y + scroll.height)
            y = top + item.height + 20 - scroll.height
        if (top < y)
            y = top - 20
        scroll.contentY = Math.max(0, Math.min(y, scroll.contentHeight - scroll.height))
    }
    Accessible.role: Accessible.Dialog
    Accessible.name: title
    Keys.onEscapePressed: event => {
        event.accepted = true;
        root.closeRequested();
    }
    KeyboardHold {
        id: hold
    }

    // The sheet takes the keyboard when it comes up, however it was opened
    // (a press through the accessibility tree moves no focus), so Escape and
    // Tab reach it; a field the sheet focused itself keeps it. When it goes,
    // the focus goes back where it was, as it came there.
    OpenerReturn { id: opening }
    function takeFocus() {
        if (!root.visible)
            return
        const now = Window.activeFocusItem
        for (let at = now; at; at = at.parent) {
            if (at === root)
                return
        }
        opening.keep(now)
        hold.focusFirst(Qt.PopupFocusReason)
    }
    Component.onCompleted: takeFocus()
    onVisibleChanged: if (visible) takeFocus()
    Component.onDestruction: opening.giveBack()

    SheetDim {
        objectName: "goalSheetDim"
        anchors.fill: parent
    }
    Item {
        id: panel
        objectName: "goalSheetPanel"
        width: Math.min(root.width - 40, root.panelWidth)
        height: Math.min(root.height - 40,
                         Math.max(root.panelMinHeight, bar.height + holder.childrenRect.height + 40))
        anchors.centerIn: parent
        // The ground itself is the rounded shape: a square fill under the
        // corners would show through them. Content keeps 20 points from the
        // sides, clear of the corners.
        Rectangle {
            objectName: "goalSheetGround"
            anchors.fill: parent
            color: Calm.ground
            radius: 16
            border.width: 1
            border.color: Calm.cardEdge
        }
        Item {
            id: bar
            width: parent.width
            height: 52
            CalmText {
                anchors.centerIn: parent
                text: root.title
                wrapMode: Text.NoWrap
                font: Calm.font(Calm.Semibold, Calm.Headline, 17, Calm.textScale)
                Accessible.role: Accessible.Heading
            }
            CalmButton {
                objectName: "sheetClose"
                kind: Buttons.Kind.Quiet
                text: root.closeLabel
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: root.closeOnLeft ? parent.left : undefined
                anchors.right: root.closeOnLeft ? undefined : parent.right
                anchors.margins: 8
                onClicked: root.closeRequested()
            }
        }
        Flickable {
            id: scroll
            objectName: "goalSheetScroll"
            y: bar.height
            width: parent.width
            height: parent.height - bar.height
            contentHeight: holder.childrenRect.height + 40
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            onContentHeightChanged: if (root.revealing) Later.call(root, root.scrollToRevealing)
            onHeightChanged: if (root.revealing) Later.call(root, root.scrollToRevealing)
            onMovementStarted: root.revealing = null
            Item {
                id: holder
                x: 20
                y: 20
                width: panel.width - 40
                height: childrenRect.height
            }
        }
    }
}
