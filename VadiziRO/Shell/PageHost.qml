import QtQuick
import VadiziRO

// Loads the page of the kind `kind` (an AppNav.Page) from the PageTable,
// sized to this item. A goal's or a group's page is made with its id, which
// it requires. The account page asking to be closed (its `leave`) is passed
// on as `closeAsked`.
Item {
    id: root
    objectName: "pageHost"
    property int kind: AppNav.Page.None
    // The goal or group the page shows.
    property string pageId
    readonly property url source: PageTable.source(kind)
    readonly property Item pageItem: loader.item as Item
    // A group's page follows its group in place; another goal gets a page of
    // its own: from its top, with its own folds and choices.
    readonly property bool followsId: kind === AppNav.Page.Group
    signal closeAsked()
    implicitHeight: root.pageItem ? root.pageItem.implicitHeight : 0

    Loader {
        id: loader
        anchors.fill: parent
        onLoaded: {
            const page = loader.item
            if (root.kind === AppNav.Page.Account)
                page.leave.connect(root.closeAsked)
        }
    }
    // What the page on show was made from: a page is made once for its
    // kind, and again only for a new id of a page made with one.
    property string madeSource
    property string madeId
    onSourceChanged: make()
    onPageIdChanged: {
        const page = loader.item
        if (root.followsId && page && root.madeSource === String(root.source))
            page.groupId = root.pageId
        else
            make()
    }
    Component.onCompleted: make()

    function make() {
        const id = PageTable.madeWithId(root.kind) && !root.followsId ? root.pageId : ""
        const file = String(root.source)
        if (file === root.madeSource && id === root.madeId)
            return
        root.madeSource = file
        root.madeId = id
        if (file.length === 0)
            loader.source = ""
        else
            loader.setSource(root.source, PageTable.properties(root.kind, root.pageId))
    }
}
