import QtQuick
import QtQuick.Templates as T
import VadiziRO

// The window's one toast, in its top overlay: above every sheet and the
// dimming behind it, centred under `area`, at most 560 wide and 18 above the
// bottom, or above the bar at the page's foot (ToastFloor). It lies over the
// page: nothing under the pointer moves as it comes or goes, and a composer's
// Send or the talk bar stays uncovered. It reports its frame to the model, whose tap guard holds back a
// press aimed at it just after it went.
T.Popup {
    id: layer
    objectName: "toastLayer"
    // The part of the window the toast is centred under (the detail pane).
    property Item area: null
    // Made with its first toast: it comes in from hidden as every later one does.
    property bool live: false
    Component.onCompleted: live = true
    readonly property bool shown: live && AppModel.hasToast
    readonly property real gap: 18

    parent: T.Overlay.overlay
    // Sheets and their dimming stay at z 0; a menu opened over a sheet too.
    z: 1000
    modal: false
    dim: false
    focus: false
    closePolicy: T.Popup.NoAutoClose
    padding: 0
    background: null
    visible: shown || contentItem.opacity > 0

    // Read again when the pane moves or resizes (the sidebar is dragged).
    readonly property rect areaBox: area && parent && area.x + area.width >= 0
                                    ? area.mapToItem(parent, 0, 0, area.width, area.height)
                                    : Qt.rect(0, 0, parent ? parent.width : 0, parent ? parent.height : 0)
    width: Math.min(areaBox.width - 40, 560)
    height: contentItem.implicitHeight
    x: Math.round(areaBox.x + (areaBox.width - width) / 2)
    // Only coming and going moves it; a resize does not. Over a bar it rises
    // from the bar's top edge, never across the bar.
    property real slide: shown || Calm.reduceMotion ? 0 : (ToastFloor.lift > 0 ? gap : height + gap)
    y: (parent ? parent.height : 0) - ToastFloor.lift - gap - height + slide
    Behavior on slide {
        enabled: !Calm.reduceMotion
        SpringAnimation { spring: 4; damping: 1; epsilon: 0.5 }
    }

    contentItem: Toast {
        opacity: layer.shown ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: Calm.reduceMotion ? 150 : 250; easing.type: Easing.OutQuad }
        }
    }

    function report() {
        const toast = contentItem
        if (shown && toast.width > 0)
            AppModel.noteToastFrame(toast.mapToItem(null, 0, 0, toast.width, toast.height))
    }
    onXChanged: report()
    onYChanged: report()
    onWidthChanged: report()
    onHeightChanged: report()
    onShownChanged: report()
}
