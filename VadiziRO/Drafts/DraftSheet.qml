import QtQuick
import VadiziRO

// A sheet of the approval screens over the window: the theme's background, a
// bar with "Close" at its leading end (and a title when given), and the
// sheet's content below. Close and Escape dismiss it and change nothing.
// It stands where a sheet of its preferred height is centred; content taller
// than that takes the window's height down to its margin before it scrolls,
// rather than stopping short with its last lines cut. Its top never moves
// with its content, so Close stays under the pointer.
SheetPopup {
    id: sheet
    objectName: "draftSheet"
    property real preferredWidth: 620
    property real preferredHeight: 680
    signal closeTapped()

    width: parent ? Math.min(parent.width - 40, preferredWidth) : preferredWidth
    // What the content would take whole: the bar and the scrolling column's content.
    readonly property real barHeight: 52
    readonly property real needed: {
        let most = 0
        for (let i = 0; i < contentData.length; ++i) {
            const item = contentData[i] as Item
            if (item)
                most = Math.max(most, item.implicitHeight)
        }
        return barHeight + most
    }
    standingHeight: Math.min(room, preferredHeight)
    height: parent ? Math.min(parent.height - 20 - y, Math.max(preferredHeight, needed)) : preferredHeight
    // What the sheet holds goes into the content item as the popup's own
    // content, below the bar, which stands in the top padding.
    padding: 0
    topPadding: barHeight
    // The keyboard on Close as the sheet opens, so a screen reader says
    // the sheet: the popup itself, keeping it, is a dialog without a name.
    onOpened: {
        const bar = contentItem ? contentItem.children[0] : null
        const close = bar ? bar.children[0] as DraftButton : null
        if (close)
            close.forceActiveFocus(Qt.PopupFocusReason)
    }

    background: SheetSurface {}
    // Made in place (Qt 6.4): handed over from a property instead, the popup's
    // content took clicks differently. Its parts have no ids, so Qt 6.4 may
    // make it late, as it makes a popup's content.
    contentItem: Item {
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.accessibleName
        // First, so the sheet finds Close in it as it opens.
        Item {
            y: -sheet.barHeight
            width: parent.width
            height: sheet.barHeight
            DraftButton {
                objectName: sheet.objectName + "Close"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                kind: Buttons.Kind.Quiet
                text: DraftsWords.close
                onClicked: {
                    sheet.closeTapped()
                    sheet.close()
                }
            }
            CalmText {
                anchors.centerIn: parent
                visible: sheet.title.length > 0
                text: sheet.title
                wrapMode: Text.NoWrap
                font: Calm.bodyStrong
                Accessible.role: Accessible.Heading
            }
        }
    }
}
