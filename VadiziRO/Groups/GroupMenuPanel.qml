import QtQuick
import VadiziRO

// A panel on a card that opens over the page beside the control that owns it.
MenuPopup {
    id: panel
    objectName: "groupMenuPanel"
    padding: 0
    // An opaque fill under the card, so the page never shows through a menu.
    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Calm.opaqueCard
        }
        CardSurface {
            anchors.fill: parent
            radius: 16
        }
    }
    // Made in place (Qt 6.4): handed over from a property instead, the popup's
    // content took clicks differently. What the panel holds goes into it as
    // the popup's own content, so nothing outside names it.
    contentItem: Item {
        clip: true
    }
}
