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
    // Parts a row shows under its title (a goal's word), and the room they take.
    property alias underTitle: title.data
    property real underTitleHeight: 0
    // Where such a part stands in the title: one point below its last line.
    readonly property real underTitleX: title.leftPadding
    readonly property real underTitleY: (title.height - title.bottomPadding + title.contentHeight) / 2 + 1
    readonly property real underTitleWidth: title.width - title.leftPadding - title.rightPadding

    implicitWidth: 200
    implicitHeight: Math.max(36 * Calm.textScale, title.implicitHeight + 12)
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
    // The title is the content: the mark stands in its left padding and the
    // badge in its right, so a row is four items.
    // Made as a property and handed over, so that the ids inside are no
    // deferred assignment (ids would make it immediate anyway).
    contentItem: contentBox
    readonly property CalmText contentBox: CalmText {
        id: title
        objectName: "sidebarRowTitle"
        leftPadding: markSlot.width + 10
        rightPadding: badge.active ? badge.width + 16 : 0
        bottomPadding: row.underTitleHeight
        verticalAlignment: Text.AlignVCenter
        text: row.text
        textFormat: Text.PlainText
        font: Calm.font(row.strong ? Calm.Semibold : Calm.Medium, Calm.Body, 15, Calm.textScale)
        color: row.textColor
        wrapMode: Text.Wrap
        maximumLineCount: row.maxLines > 0 ? row.maxLines : undefined
        elide: Text.ElideRight
        // The slot of a caller's mark, and the symbol where the row has one.
        CalmIcon {
            id: markSlot
            width: row.markWidth * Calm.textScale
            height: Math.max(20, row.markWidth - 2) * Calm.textScale
            anchors.verticalCenter: parent.verticalCenter
            symbol: row.symbol
            size: 15 * Calm.textScale
            fillMode: Image.Pad
            color: Calm.jadeText
        }
        // Made only for a count: most rows have none.
        Loader {
            id: badge
            active: row.count >= 1
            visible: active
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            // Unbound file (Qt 6.4's Loader cannot run a bound component).
            sourceComponent: CountBadge {
                count: row.count // qmllint disable unqualified
            }
        }
    }
}
