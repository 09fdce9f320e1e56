import QtQuick
import QtQuick.Controls.Basic
import VadiziRO

// A hairline between groups of menu items, in the theme's divider colour.
MenuSeparator {
    objectName: "appMenuSeparator"
    topPadding: 4
    bottomPadding: 4
    leftPadding: 12
    rightPadding: 12
    contentItem: Rectangle {
        implicitHeight: 1
        color: Calm.divider
    }
}
