pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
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
    // A caller's mark in place of the symbol, made in the title: it stands at
    // `markX(width)` and centres itself on the title's height.
    property alias mark: title.data
    // The mark's room at the normal text size; it grows with the text.
    property real markWidth: 22
    readonly property real markRoom: markWidth * Calm.textScale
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

    // Half a size as anchors centre by it, to the whole pixel.
    function half(size: real): real {
        return Math.trunc(size) % 2 ? (size + 1) / 2 : size / 2
    }
    // Where a mark `width` wide stands: centred in the mark's room.
    function markX(width: real): real {
        return half(markRoom) - half(width)
    }

    implicitWidth: 200
    implicitHeight: Math.max(36 * Calm.textScale, title.implicitHeight + 12)
    hoverEnabled: true
    leftPadding: 10
    rightPadding: 10
    Accessible.name: label
    Accessible.selected: selected

    // The row's fill shows only while it is selected or hovered, so it is
    // made only then: most rows are neither.
    Instantiator {
        active: row.selected || row.hovered
        delegate: Rectangle {
            parent: row
            // Hidden in the turn it ends: the made one is deleted a turn later.
            visible: row.selected || row.hovered
            // Under the title, as a background is.
            z: -1
            width: row.width
            height: row.height
            radius: 8
            color: row.selected ? Calm.secondaryFill : Calm.hoverFill
        }
    }
    // The title is the content: the mark stands in its left padding and the
    // badge in its right, so a row is the title and its symbol.
    // Made as a property and handed over, so that the ids inside are no
    // deferred assignment (ids would make it immediate anyway).
    contentItem: contentBox
    readonly property CalmText contentBox: CalmText {
        id: title
        objectName: "sidebarRowTitle"
        leftPadding: row.markRoom + 10
        rightPadding: badge.object ? (badge.object as Item).width + 16 : 0
        bottomPadding: row.underTitleHeight
        verticalAlignment: Text.AlignVCenter
        text: row.text
        textFormat: Text.PlainText
        font: Calm.font(row.strong ? Calm.Semibold : Calm.Medium, Calm.Body, 15, Calm.textScale)
        color: row.textColor
        wrapMode: Text.Wrap
        maximumLineCount: row.maxLines > 0 ? row.maxLines : undefined
        elide: Text.ElideRight
        // The symbol where the row has one (a caller's mark stands there otherwise).
        Instantiator {
            active: row.symbol.length > 0
            delegate: CalmIcon {
                parent: title
                visible: row.symbol.length > 0
                width: row.markRoom
                height: Math.max(20, row.markWidth - 2) * Calm.textScale
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                symbol: row.symbol
                size: 15 * Calm.textScale
                fillMode: Image.Pad
                color: Calm.jadeText
            }
        }
        // Made only for a count: most rows have none.
        Instantiator {
            id: badge
            active: row.count >= 1
            delegate: CountBadge {
                parent: title
                visible: row.count >= 1
                count: row.count
                anchors.right: parent ? parent.right : undefined
                anchors.rightMargin: 6
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            }
        }
    }
}
