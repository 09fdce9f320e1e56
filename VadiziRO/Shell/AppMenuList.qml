import QtQuick
import QtQuick.Controls.Basic
import VadiziRO

// The list of an AppMenu's items, as the style draws it, made as the menu first opens. The
// menu sets its current index itself.
ListView {
    required property Menu menu
    implicitHeight: contentHeight
    model: menu.contentModel
    interactive: Window.window ? contentHeight + menu.topPadding + menu.bottomPadding > Window.window.height : false
    clip: true
    ScrollIndicator.vertical: ScrollIndicator {}
}
