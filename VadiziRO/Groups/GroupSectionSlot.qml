import QtQuick
import VadiziRO

// One section of a group's page that is a view of its own, loaded by its
// file name while it is shown; a placeholder with its name until it is built.
Item {
    id: root
    objectName: "sectionSlot_" + view
    property string view
    property bool shown: false
    property var pageData
    readonly property url source: GroupWords.viewSource(view)
    readonly property bool built: source.toString().length > 0
    readonly property Item viewItem: loader.item

    Loader {
        id: loader
        anchors.fill: parent
        active: root.shown && root.built
        source: root.built ? root.source : ""
        onLoaded: {
            // The tab takes the page's model and group as far as it has them.
            const item = loader.item
            if ("agents" in item)
                item.agents = Qt.binding(() => root.pageData.agents)
            if ("groupId" in item)
                item.groupId = Qt.binding(() => root.pageData.groupId)
            if ("pageData" in item)
                item.pageData = root.pageData
        }
    }
    Loader {
        anchors.fill: parent
        active: root.shown && !root.built
        sourceComponent: PagePlaceholder {
            page: root.view
        }
    }
}
