import QtQuick
import VadiziRO

// One row of either sidebar: a symbol (or a mark of the caller's), the title
// and a count badge from 1 on. One accessible element named by `label`.
ActionButton {
    id: row
    objectName: "sidebarRow"
    property string symbol
    property int count: 0
    property string label: text
    property bool selected: false
    property alias mark: markSlot.data
    // The mark's room at the normal text size; it grows with the text.
    property real markWidth: 22
    // The most lines the title takes before it ends in "…"; 0 for as many as it needs.
    property int maxLines: 1
    // The title in semibold (a group with unread messages).
    property bool strong: false
    property color textColor: Calm.ink
    property alias detail: detailText.text
    property color detailColor: Calm.slate

    implicitWidth: 200
    implicitHeight: Math.max(36 * Calm.textScale, content.implicitHeight + 12)
    hoverEnabled: true
    leftPadding: 10
    rightPadding: 10
    Accessible.name: label
    Accessible.selected: selected

    background: Rectangle {
        radius: 8
        color: row.selected ? Calm.secondaryFill : row.hovered ? Qt.rgba(Calm.secondaryFill.r, Calm.secondaryFill.g,
                                                                           Calm.secondaryFill.b, 0.5) : "transparent"
    }
    // The row itself is the content: its parts stand centred in the row's height.
    contentItem: Row { // qmllint disable deferred-property-id
        id: content
        spacing: 10
        Item {
            id: markSlot
            width: row.markWidth * Calm.textScale
            height: Math.max(20, row.markWidth - 2) * Calm.textScale
            anchors.verticalCenter: parent.verticalCenter
            CalmIcon {
                visible: row.symbol.length > 0
                anchors.centerIn: parent
                symbol: row.symbol
                size: 15 * Calm.textScale
                color: Calm.jadeText
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - markSlot.width - content.spacing
                   - (badge.visible ? badge.width + 6 + content.spacing : 0)
            spacing: 1
            CalmText {
                objectName: "sidebarRowTitle"
                width: parent.width
                text: row.text
                textFormat: Text.PlainText
                font: Calm.font(row.strong ? Calm.Semibold : Calm.Medium, Calm.Body, 15, Calm.textScale)
                color: row.textColor
                wrapMode: Text.Wrap
                maximumLineCount: row.maxLines > 0 ? row.maxLines : undefined
                elide: Text.ElideRight
            }
            CalmText {
                wrapMode: Text.NoWrap
                id: detailText
                visible: text.length > 0
                width: parent.width
                textFormat: Text.PlainText
                font: Calm.footnote
                color: row.detailColor
                elide: Text.ElideRight
            }
        }
        // Made only for a count: most rows have none.
        Loader {
            id: badge
            active: row.count >= 1
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            // Unbound file (Qt 6.4's Loader cannot run a bound component).
            sourceComponent: CountBadge {
                count: row.count // qmllint disable unqualified
            }
        }
    }
}
