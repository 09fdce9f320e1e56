import QtQuick
import VadiziRO

// One of the assistant's items in a list, acted on where it stands: the
// helper's face, a title, a detail line and one action (read a draft, tick a
// step, say that what was waited for came in, answer a helper's questions).
// Assistive technologies meet the row as one list item whose one action is
// named after its button, and the button itself inside it.
AccessibleRow {
    id: root
    required property string itemId
    // The prefix of this row's names: "more" under the card, "needsYou" in the tray.
    property string place: "more"
    property bool divider: true
    readonly property bool guarded: row.guarded
    objectName: place + "Row_" + itemId
    implicitHeight: Math.max(44, texts.implicitHeight, button.height) + 16
    Accessible.name: spokenName
    spokenName: row.title + ", " + row.detail
    controls: [steady.button, plain]
    actionNames: row.actionLabel !== "" ? [row.actionLabel] : []
    onActionTriggered: row.act()

    ChiefRowData {
        id: row
        area: AppModel.home
        itemId: root.itemId
    }

    ItemFace {
        id: face
        anchors.verticalCenter: parent.verticalCenter
        size: 24 * Calm.textScale
        face: row.face
    }
    Column {
        id: texts
        x: face.width + 12
        width: root.width - x - button.width - 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        CalmText {
            objectName: root.place + "RowTitle_" + root.itemId
            width: parent.width
            text: row.title
            Accessible.ignored: true
        }
        CalmText {
            objectName: root.place + "RowDetail_" + root.itemId
            width: parent.width
            text: row.detail
            font: Calm.footnote
            color: Calm.slate
            Accessible.ignored: true
        }
    }
    Item {
        id: button
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: root.guarded ? steady.implicitWidth : plain.implicitWidth
        height: root.guarded ? steady.implicitHeight : plain.implicitHeight
        SteadyButton {
            id: steady
            objectName: root.place + "RowAction_" + root.itemId
            visible: root.guarded
            verb: row.verb
            tapKey: row.tapKey
            kind: Buttons.Kind.Secondary
            text: row.actionLabel
            accessibleName: text + ": " + row.title
            onClicked: row.act()
        }
        CalmButton {
            id: plain
            objectName: root.place + "RowOpen_" + root.itemId
            visible: !root.guarded
            kind: Buttons.Kind.Secondary
            text: row.actionLabel
            Accessible.name: text + ": " + row.title
            onClicked: row.act()
        }
    }
    Rectangle {
        visible: root.divider
        anchors.bottom: parent.bottom
        width: root.width
        height: 1
        color: Calm.divider
    }
}
