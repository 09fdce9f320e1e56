import QtQuick
import VadiziRO

// An app that cannot be connected yet: its letters in a circle, its name and
// blurb, and a "Coming soon" badge. Heard as one element; no action.
Rectangle {
    id: row
    property string title
    property string blurb
    property string monogram
    property string spoken
    implicitHeight: Math.max(44, texts.implicitHeight) + 24
    height: implicitHeight
    radius: 16
    color: Calm.softCard
    border.width: 1
    border.color: Calm.cardEdge
    Accessible.role: Accessible.StaticText
    Accessible.name: spoken

    Rectangle {
        id: mark
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        radius: 22
        color: Qt.rgba(Calm.slate.r, Calm.slate.g, Calm.slate.b, 0.10)
        CalmText {
            anchors.centerIn: parent
            text: row.monogram
            wrapMode: Text.NoWrap
            font: Calm.font(Calm.Semibold, Calm.Body, 16, Calm.textScale)
            color: Calm.slate
            Accessible.ignored: true
        }
    }
    Column {
        id: texts
        x: mark.x + mark.width + 14
        anchors.verticalCenter: parent.verticalCenter
        width: row.width - x - 8 - badge.width - 12
        spacing: 3
        CalmText {
            width: parent.width
            text: row.title
            font: Calm.font(Calm.Semibold, Calm.Body, 17, Calm.textScale)
            Accessible.ignored: true
        }
        CalmText {
            width: parent.width
            text: row.blurb
            font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.slate
            Accessible.ignored: true
        }
    }
    Rectangle {
        id: badge
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: badgeText.implicitWidth + 20
        height: badgeText.implicitHeight + 8
        radius: height / 2
        color: Qt.rgba(Calm.slate.r, Calm.slate.g, Calm.slate.b, 0.10)
        CalmText {
            id: badgeText
            anchors.centerIn: parent
            text: AccountWords.comingSoon
            wrapMode: Text.NoWrap
            font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
            color: Calm.slate
            Accessible.ignored: true
        }
    }
}
