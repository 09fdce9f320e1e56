import QtQuick
import VadiziRO

// Put beside a bar at a page's foot (a composer, the talk bar): while the
// bar shows, the window's toast rests above its top edge instead of over its
// controls, and the bar stays where it is as a toast comes or goes.
Item {
    id: shelf
    // The bar whose top the toast keeps above.
    property Item bar: null
    width: 0
    height: 0
    Accessible.ignored: true

    // Its height above the window's foot; read again as the bar or the window
    // changes size.
    readonly property real lift: {
        const window = shelf.Window.window;
        if (!bar || !bar.visible || !window)
            return 0;
        void [bar.y, bar.height, shelf.Window.height];
        return shelf.Window.height - bar.mapToItem(null, 0, 0).y;
    }
    onLiftChanged: ToastFloor.hold(shelf, lift)
    Component.onCompleted: ToastFloor.hold(shelf, lift)
    Component.onDestruction: ToastFloor.release(shelf)
}
