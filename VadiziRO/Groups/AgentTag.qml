import QtQuick
import VadiziRO

// The small "Helper" tag beside a helper's name. Decoration.
Rectangle {
    id: root
    objectName: "agentTag"
    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 3
    radius: height / 2
    color: Calm.secondaryFill
    Accessible.ignored: true

    CalmText {
        id: label
        anchors.centerIn: parent
        text: AppModel.groups.helpers.copy.helper
        wrapMode: Text.NoWrap
        font: Calm.font(Calm.Semibold, Calm.Caption, 11, Calm.textScale)
        color: Calm.jadeText
    }
}
