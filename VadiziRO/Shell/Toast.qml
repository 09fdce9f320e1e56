import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import VadiziRO

// The toast on screen: its message and, when the model gave one, its undo
// button, held back for its first half second (AppModel.toastArmed). Every
// tone looks alike. The placing shell sizes it (at most 560 wide) and reports
// its frame. A screen reader hears each toast as it comes.
Item {
    id: root
    objectName: "toast"
    readonly property bool large: Calm.accessibilitySize
    readonly property bool hasUndo: AppModel.toastUndoLabel.length > 0
    implicitWidth: 560
    implicitHeight: content.implicitHeight + 2 * (large ? 12 : 6)
    Accessible.role: Accessible.Grouping
    Accessible.name: AppModel.toastText

    // Each toast is read out as it comes, once (the model tells a new toast
    // from the same one written again); its going says nothing.
    Connections {
        target: AppModel
        function onToastChanged() {
            if (AppModel.hasToast)
                Announcer.announce(AppModel.toastText)
        }
    }

    SoftShadow {
        blur: 12
        radius: surface.radius
        color: Calm.toastShadow
        x: -margin
        y: -margin + 6
        width: root.width + 2 * margin
        height: root.height + 2 * margin
    }
    Rectangle {
        id: surface
        objectName: "toastSurface"
        anchors.fill: parent
        radius: root.large ? 22 : 30
        color: Calm.toastFill
        border.width: 1
        border.color: Calm.toastEdge
    }
    // One grid for both arrangements, so message and button keep their identity.
    GridLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        anchors.topMargin: root.large ? 12 : 6
        anchors.bottomMargin: root.large ? 12 : 6
        columns: root.large ? 1 : 2
        columnSpacing: 12
        rowSpacing: 4

        CalmText {
            objectName: "toastText"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter | Qt.AlignLeft
            text: AppModel.toastText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: root.large ? 1000 : 3
            elide: Text.ElideRight
            font: Calm.subhead
            color: Calm.onFill
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        // Held back for its first half second: a click then only says "One moment".
        ArmingControl {
            objectName: "toastUndoGate"
            visible: root.hasUndo
            Layout.alignment: root.large ? Qt.AlignLeft : Qt.AlignVCenter
            armed: AppModel.toastArmed
            tapKey: "toast"
            ActionButton {
                id: undo
                objectName: "toastUndo"
                text: AppModel.toastUndoLabel
                font: Calm.subheadStrong
                implicitWidth: Math.max(44, implicitContentWidth + 8)
                implicitHeight: Math.max(44, implicitContentHeight)
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.description: ShellWords.undoHint
                hoverEnabled: true
                ToolTip.text: ShellWords.undoTip
                ToolTip.visible: hovered
                ToolTip.delay: 600
                contentItem: Text {
                    text: undo.text
                    textFormat: Text.PlainText
                    font: undo.font
                    color: Calm.toastAction
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: AppModel.tapToastUndo()
            }
        }
    }
}
