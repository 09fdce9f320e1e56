import QtQuick
import VadiziRO

// A sheet of the approval screens over the window: the theme's background, a
// bar with "Close" at its leading end (and a title when given), and the
// sheet's content below. Close and Escape dismiss it and change nothing.
SheetPopup {
    id: sheet
    objectName: "draftSheet"
    property real preferredWidth: 620
    property real preferredHeight: 680
    default property alias content: body.data
    signal closeTapped()

    width: parent ? Math.min(parent.width - 40, preferredWidth) : preferredWidth
    height: parent ? Math.min(room, preferredHeight) : preferredHeight
    padding: 0

    background: Item {
        CalmBackground {
            anchors.fill: parent
            layer.enabled: false
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: Calm.cardEdge
        }
    }
    contentItem: Item { // qmllint disable deferred-property-id
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.accessibleName
        Item {
            id: bar
            width: parent.width
            height: 52
            DraftButton {
                id: closeButton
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
            // The keyboard on Close as the sheet opens, so a screen reader says
            // the sheet: the popup itself, keeping it, is a dialog without a name.
            Connections {
                target: sheet
                function onOpened() { closeButton.forceActiveFocus(Qt.PopupFocusReason) }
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
        Item {
            id: body
            y: bar.height
            width: parent.width
            height: parent.height - bar.height
        }
    }
}
