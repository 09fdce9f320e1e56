import QtQuick
import QtQuick.Shapes
import VadiziRO

// The conversation with the assistant: the title, the list of the
// conversation and the composer. Files dropped on it go with the next
// message while the conversation takes files. The assistant's page gives it
// `topView`: then its header scrolls with the messages in place of the title,
// the list keeps to the newest rows, and a line says who sees the talk.
Item {
    id: page
    objectName: "talkPage"
    readonly property var area: AppModel.conversation
    property Component topView: null
    readonly property bool topForm: topView !== null
    property bool dropTargeted: false

    anchors.fill: parent

    function takePrefill() {
        if (!page.area.hasPrefill)
            return;
        composer.takeDraft(page.area.takePrefill());
    }

    Component.onCompleted: {
        page.area.follow();
        takePrefill();
        if (page.area.takeFocusRequest())
            composer.focusField();
    }
    Component.onDestruction: page.area.stopFollowing()
    Connections {
        target: page.area
        function onPrefillChanged() { page.takePrefill() }
    }

    Column {
        id: column
        width: Math.min(parent.width, 820 * Calm.textScale)
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter

        Item {
            id: titleArea
            visible: !page.topForm && !Calm.accessibilitySize
            width: parent.width
            height: visible ? title.implicitHeight + 8 + 1 : 0
            CalmText {
                id: title
                objectName: "talkTitle"
                x: 20
                width: parent.width - 40
                text: page.area.title
                font: Calm.font(Calm.Light, Calm.Title, 24, Calm.textScale)
                Accessible.role: Accessible.Heading
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Calm.divider
            }
        }

        // The list draws through two layers of its own pixels: the fade over
        // its first points and the rest below it. It keeps its clicks and
        // scrolling everywhere.
        Item {
            id: listArea
            objectName: "listArea"
            width: parent.width
            height: column.height - titleArea.height - onlyYou.height - composer.height
            // The conversation as a screen reader finds it; see ChatMessageList.
            Accessible.role: Accessible.List
            Accessible.name: TalkWords.conversation
            ChatMessageList {
                id: list
                anchors.fill: parent
                topView: page.topView
                fadedEdge: fade.height
                fadedFoot: footFade.height
                onTappedEmpty: composer.forceActiveFocus()
            }
            ShaderEffectSource {
                id: listBodyLayer
                objectName: "listBody"
                y: fade.height
                width: parent.width
                height: Math.max(0, parent.height - fade.height - footFade.height)
                sourceItem: list
                sourceRect: Qt.rect(0, y, width, height)
                hideSource: true
                live: true
                // With its source hidden, the software renderer may leave this
                // layer as it was when the rows grow and the list moves on
                // (a new text size): drawn again whenever the list moves.
                Connections {
                    target: list
                    function onContentYChanged() { listBodyLayer.scheduleUpdate() }
                    function onContentHeightChanged() { listBodyLayer.scheduleUpdate() }
                }
            }
            TopFade {
                id: fade
                width: parent.width
                source: list
            }
            // Over the "Only you see this." line a row fades out too, over a
            // line of its words at any text size: a cut line never reads as
            // touching the words below.
            TopFade {
                id: footFade
                objectName: "footFade"
                visible: onlyYou.visible
                height: visible ? Math.round(20 * Calm.textScale) : 0
                y: parent.height - height
                width: parent.width
                source: list
                atFoot: true
            }
        }

        // The line's own height stays out of the column's sums: they set the list's height.
        Item {
            id: onlyYou
            visible: page.topForm
            width: parent.width
            height: visible ? onlyYouText.implicitHeight : 0
            CalmText {
                id: onlyYouText
                objectName: "onlyYouLine"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: page.area.onlyYou
                font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                color: Calm.slate
            }
        }

        ChatComposer {
            id: composer
            width: parent.width
            // The title is read so that the binding follows the assistant's name.
            placeholder: page.area.title.length > 0 ? page.area.placeholderFor(page.topForm, Calm.accessibilitySize) : ""
        }
    }
    // The toast keeps above the composer and the line over it.
    ToastShelf { bar: onlyYou.visible ? onlyYou : composer }

    DropArea {
        objectName: "talkDrop"
        anchors.fill: parent
        keys: ["text/uri-list"]
        onEntered: drag => page.dropTargeted = drag.hasUrls && page.area.canAttach
        onExited: page.dropTargeted = false
        onDropped: drop => {
            page.dropTargeted = false;
            if (page.area.acceptDrop(drop.urls))
                drop.acceptProposedAction();
        }
    }

    // While files hover: a dashed jade frame 6 points inside the edge.
    Item {
        objectName: "dropHighlight"
        visible: page.dropTargeted && page.area.canAttach
        anchors.fill: parent
        anchors.margins: 6
        Accessible.ignored: true
        Shape {
            id: frame
            readonly property real w: width - 2
            readonly property real h: height - 2
            anchors.fill: parent
            ShapePath {
                strokeColor: Calm.jade
                strokeWidth: 2
                strokeStyle: ShapePath.DashLine
                dashPattern: [4, 3]
                fillColor: "transparent"
                startX: 1 + 18; startY: 1
                PathLine { x: 1 + frame.w - 18; y: 1 }
                PathArc { x: 1 + frame.w; y: 1 + 18; radiusX: 18; radiusY: 18 }
                PathLine { x: 1 + frame.w; y: 1 + frame.h - 18 }
                PathArc { x: 1 + frame.w - 18; y: 1 + frame.h; radiusX: 18; radiusY: 18 }
                PathLine { x: 1 + 18; y: 1 + frame.h }
                PathArc { x: 1; y: 1 + frame.h - 18; radiusX: 18; radiusY: 18 }
                PathLine { x: 1; y: 1 + 18 }
                PathArc { x: 1 + 18; y: 1; radiusX: 18; radiusY: 18 }
            }
        }
        // A small card under the words keeps them readable over the rows.
        Rectangle {
            anchors.centerIn: parent
            width: dropWords.implicitWidth + 28
            height: dropWords.implicitHeight + 16
            radius: height / 2
            color: Calm.opaqueCard
        }
        CalmText {
            id: dropWords
            anchors.centerIn: parent
            text: TalkWords.dropToAttach
            font: Calm.font(Calm.Semibold, Calm.Subheadline, 15, Calm.textScale)
            color: Calm.jadeText
        }
    }
}
