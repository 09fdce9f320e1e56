pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// A menu picker of roles at its ideal size.
ActionButton {
    id: root
    objectName: "roleMenu"
    property list<groupChoice> roles
    property int role: -1
    property string label
    signal picked(int role)
    readonly property string chosenTitle: {
        for (const option of roles)
            if (option.value === role)
                return option.title;
        return "";
    }
    implicitWidth: row.implicitWidth + 20
    implicitHeight: 36 * Calm.textScale
    focusRadius: 9
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: label + ", " + chosenTitle
    onClicked: menu.open()

    background: Rectangle {
        radius: 9
        color: Calm.secondaryFill
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        CalmText {
            text: root.chosenTitle
            font: Calm.subhead
            wrapMode: Text.NoWrap
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
        CalmIcon {
            symbol: "chevron.down"
            color: Calm.slate
            size: 13 * Calm.textScale
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    MenuPopup {
        id: menu
        objectName: root.objectName + "Popup"
        y: root.height + 4
        padding: 6
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        radius: 12
        contentItem: Column {
            Repeater {
                model: root.roles
                CalmButton {
                    required property groupChoice modelData
                    objectName: root.objectName + "_" + modelData.title
                    kind: Buttons.Kind.Quiet
                    symbol: modelData.value === root.role ? "checkmark" : ""
                    text: modelData.title
                    onClicked: {
                        menu.close();
                        root.picked(modelData.value);
                    }
                }
            }
        }
    }
}
