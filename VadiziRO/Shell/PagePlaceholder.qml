import QtQuick
import VadiziRO

// Stands in for a page that is not built yet: its name, centred.
Item {
    id: root
    objectName: "pagePlaceholder"
    property string page
    property string pageName: PageTable.name(page)
    Accessible.role: Accessible.Pane
    Accessible.name: pageName

    CalmText {
        objectName: "placeholderName_" + root.page
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 40)
        horizontalAlignment: Text.AlignHCenter
        text: root.pageName
        font: Calm.title
        color: Calm.slate
    }
}
