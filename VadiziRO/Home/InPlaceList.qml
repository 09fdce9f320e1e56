pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The assistant's further items under the card. Closed, one line sums them
// up; opened, a row for each item with its action, then "Show less".
Column {
    id: root
    objectName: "inPlaceList"
    readonly property var chief: AppModel.home.chief
    property bool open: false
    // The rows are made when the list first opens: closed, it shows none.
    property bool opened: false
    onOpenChanged: if (open) opened = true

    // Its file is read then too, not by the window's first load.
    PartLoader {
        wanted: root.opened
        visible: root.open
        width: root.width
        part: Qt.resolvedUrl("InPlaceRows.qml")
    }
    ActionButton {
        id: toggle
        objectName: "inPlaceToggle"
        width: root.width
        padding: 0
        implicitHeight: Math.max(44, implicitContentHeight)
        Accessible.role: Accessible.Button
        Accessible.name: root.open ? HomeWords.showLess : root.chief.moreSpoken
        Accessible.description: root.open ? HomeWords.expanded : HomeWords.collapsed
        onClicked: root.open = !root.open
        contentItem: CenteredRow {
            spacing: 6
            CalmText {
                objectName: "inPlaceToggleText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.open ? HomeWords.showLess : root.chief.moreLine
                textFormat: Text.PlainText
                font: Calm.subheadStrong
                color: Calm.jadeText
                Accessible.ignored: true
            }
            CalmIcon {
                visible: !root.open
                anchors.verticalCenter: parent.verticalCenter
                symbol: "chevron.right"
                color: Calm.jadeText
                size: Calm.footnote.pixelSize
            }
        }
    }
}
