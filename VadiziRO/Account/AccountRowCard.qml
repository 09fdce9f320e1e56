import QtQuick
import VadiziRO

// A row of the account page shaped as a card: a title, an explanation and
// optional extra content under them; the whole card is the click target, and
// a stop of Tab that Return, Enter or Space opens. Off while the window is locked.
Item {
    id: row
    property string title
    property string detail
    default property alias extra: extraHolder.data
    signal activated()
    width: parent ? parent.width : 400
    implicitHeight: column.implicitHeight + 36
    height: implicitHeight
    enabled: !AppModel.account.locked
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: detail
    Accessible.onPressAction: activated()
    activeFocusOnTab: enabled
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()
    Keys.onSpacePressed: activated()

    CardSurface {
        anchors.fill: parent
        radius: 24
    }
    Column {
        id: column
        x: 18
        y: 18
        width: row.width - 36
        spacing: 4
        CalmText {
            objectName: row.objectName + "Title"
            width: parent.width
            text: row.title
            font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale)
        }
        CalmText {
            objectName: row.objectName + "Detail"
            width: parent.width
            text: row.detail
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
        }
        Column {
            id: extraHolder
            width: parent.width
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.activated()
    }
    // Only Tab gives the card the keyboard: a click does not draw the ring.
    FocusRing {
        shown: row.activeFocus
        cornerRadius: 24
    }
}
