import QtQuick
import VadiziRO

// Loads the page the PageTable names for `page`, sized to this item, and
// hands it the goal or group id and the part it shows. A page that asks to
// be closed (its `leave` or `done`) is passed on as `closeAsked`.
Item {
    id: root
    objectName: "pageHost"
    property string page
    property string pageId
    // The part of the page to show (its own Part value); none below zero.
    property int part: -1
    readonly property url source: PageTable.source(page)
    readonly property Item pageItem: loader.item as Item
    signal closeAsked()
    implicitHeight: root.pageItem ? root.pageItem.implicitHeight : 0

    Loader {
        id: loader
        anchors.fill: parent
        active: String(root.source).length > 0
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
    onPageIdChanged: {
        // Another goal gets a page of its own: from its top, with its own
        // folds and choices, not the previous goal's.
        const page = loader.item
        if (page && "goalId" in page && page.goalId.length > 0 && page.goalId !== root.pageId) {
            loader.active = false
            loader.active = Qt.binding(() => String(root.source).length > 0)
            return
        }
        hand()
    }
    onPartChanged: hand()

    function hand() {
        const page = loader.item
        if (!page)
            return
        if ("goalId" in page)
            page.goalId = root.pageId
        if ("groupId" in page)
            page.groupId = root.pageId
        if ("part" in page && root.part >= 0)
            page.part = root.part
    }
}
