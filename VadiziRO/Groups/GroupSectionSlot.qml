import QtQuick
import VadiziRO

// One section of a group's page that is a view of its own, loaded by its
// file name while it is shown.
Item {
    id: root
    objectName: "sectionSlot_" + view
    property string view
    property bool shown: false
    property var pageData
    readonly property url source: GroupWords.viewSource(view)
    readonly property Item viewItem: loader.item as Item

    Loader {
        id: loader
        anchors.fill: parent
        active: root.shown
        source: root.source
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
}
