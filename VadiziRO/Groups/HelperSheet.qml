import QtQuick
import QtQuick.Templates as T
import VadiziRO

// A sheet of the helpers and tasks tabs over the window, on the app's
// background: at least its preferred size, taller when its content needs
// it, and scrolling inside when the window is shorter. A sheet's buttons
// go in its `footer`, which stays in view under the scrolling content.
// While `held` it cannot be dismissed; Escape closes it otherwise.
SheetPopup {
    id: sheet
    objectName: "helperSheet"
    property real preferredWidth: 520
    property real preferredHeight: 600
    property bool held: false
    default property alias content: body.data
    property alias footer: foot.data
    // The content is one column; its own height is the sheet's natural one.
    readonly property real naturalHeight: body.children.length > 0 ? body.children[0].implicitHeight : 0
    readonly property real footerHeight: foot.children.length > 0 ? foot.children[0].implicitHeight : 0
    readonly property real footerGap: footerHeight > 0 ? 18 : 0

    closePolicy: held ? T.Popup.NoAutoClose : T.Popup.CloseOnEscape
    width: parent ? Math.min(parent.width - 40, preferredWidth) : preferredWidth
    height: Math.min(parent ? sheet.room : preferredHeight,
                     Math.max(preferredHeight, naturalHeight + footerGap + footerHeight + topPadding + bottomPadding))
    padding: 28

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
    // Made in place (Qt 6.4): handed over from a property instead, the popup's content took clicks differently.
    contentItem: Item { // qmllint disable deferred-property-id
        objectName: sheet.objectName + "Content"
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.accessibleName
        Flickable {
            id: scroller
            objectName: sheet.objectName + "Scroll"
            width: parent.width
            height: parent.height - sheet.footerGap - sheet.footerHeight
            contentWidth: width
            contentHeight: sheet.naturalHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Item {
                id: body
                width: scroller.width
                height: sheet.naturalHeight
            }
        }
        Item {
            id: foot
            objectName: sheet.objectName + "Footer"
            y: parent.height - height
            width: parent.width
            height: sheet.footerHeight
        }
    }
}
