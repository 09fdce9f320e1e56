import QtQuick
import VadiziRO

// Loads the page the PageTable names for `page`, sized to this item, and
// hands it the goal or group id and the part it shows. A page not built yet
// is its placeholder, or nothing at all for a quiet slot. A page that asks to
// be closed (its `leave` or `done`) is passed on as `closeAsked`.
Item {
    id: root
    objectName: "pageHost"
    property string page
    property string pageId
    property string part
    property bool quiet: false
    readonly property url source: PageTable.source(page)
    readonly property bool built: source.toString().length > 0
    readonly property Item pageItem: loader.item
    readonly property Item placeholderItem: placeholder.item
    signal closeAsked()
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    Loader {
        id: loader
        anchors.fill: parent
        active: root.built
        source: root.source
        onLoaded: {
            root.hand()
            const page = loader.item
            if (page.leave)
                page.leave.connect(root.closeAsked)
            if (page.done)
                page.done.connect(root.closeAsked)
        }
    }
    Loader {
        id: placeholder
        anchors.fill: parent
        active: !root.built && !root.quiet && root.page.length > 0
        sourceComponent: PagePlaceholder {
            page: root.page
        }
    }
    onPageIdChanged: hand()
    onPartChanged: hand()

    function hand() {
        const page = loader.item
        if (!page)
            return
        if ("goalId" in page)
            page.goalId = root.pageId
        if ("groupId" in page)
            page.groupId = root.pageId
        if ("part" in page && root.part.length > 0)
            page.part = root.part
    }
}
