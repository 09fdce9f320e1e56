pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The connected apps as a row of small round icons, then "+N" for the rest;
// heard as one sentence. Nothing, and no room, while no app is connected.
Row {
    id: strip
    objectName: "connectedStrip"
    property real size: 30
    readonly property var area: AppModel.learning
    visible: area.stripApps.count > 0
    height: visible ? implicitHeight : 0
    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: area.stripLabel

    Repeater {
        model: strip.area.stripApps
        Rectangle {
            id: icon
            required property string appId
            required property string symbol
            objectName: "stripIcon_" + appId
            width: strip.size
            height: strip.size
            radius: width / 2
            color: Calm.card
            border.width: 1
            border.color: Calm.cardEdge
            Accessible.ignored: true
            CalmIcon {
                anchors.centerIn: parent
                symbol: icon.symbol
                size: strip.size * 0.46
                color: Calm.jadeText
            }
        }
    }
    CalmText {
        objectName: "stripMore"
        visible: strip.area.stripMore > 0
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: 12
        text: "+" + strip.area.stripMore
        wrapMode: Text.NoWrap
        font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
        color: Calm.slate
        Accessible.ignored: true
    }
}
