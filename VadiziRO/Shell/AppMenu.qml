import QtQuick
import QtQuick.Controls
import VadiziRO

// One menu of the menu bar in the theme: an opaque card with the theme's
// edge, its items in the theme's ink and font.
Menu {
    id: menu
    objectName: "appMenuPopup"
    font: Calm.font(Calm.Regular, Calm.Body, 14, Calm.textScale)
    topPadding: 6
    bottomPadding: 6
    delegate: AppMenuItem {}
    background: Rectangle {
        implicitWidth: 240
        radius: 10
        color: Calm.opaqueCard
        border.width: 1
        border.color: Calm.cardEdge
    }
}
