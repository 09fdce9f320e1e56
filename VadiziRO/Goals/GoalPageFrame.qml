import QtQuick
import VadiziRO

// One goal's page in one of its parts: whole (sections, then the
// conversation, with the foot under it), the summary (the sections alone) or
// the conversation (alone, from the bottom, with the foot).
// Before the home page has loaded it shows a loading card; once loaded
// without the goal, the note that it left the list.
Item {
    id: root
    objectName: "goalPageFrame"
    required property string goalId
    property int part: GoalPageData.Part.Whole
    // Shows the add-step, settings and finish sheets of this goal; a window
    // that presents them itself turns this off.
    property bool hostsSheets: part !== GoalPageData.Part.Conversation
    readonly property GoalPageData page: pageData
    readonly property bool ready: pageData.state === GoalPageData.State.Ready
    readonly property bool withSections: part !== GoalPageData.Part.Conversation
    readonly property bool withTalk: part !== GoalPageData.Part.Summary
    readonly property real columnWidth: Math.min(width - 40, 680 * Calm.textScale)
    // In the desktop window the sheets stand over the whole window, not over
    // this page's column: the window's layer for them, found up the tree.
    property Item sheetLayer: null
    function findSheetLayer(): Item {
        for (let up = root.parent; up; up = up.parent) {
            const shell = up as WindowShell
            if (shell)
                return shell.goalSheetLayer
        }
        return null
    }
    onParentChanged: sheetLayer = findSheetLayer()

    GoalPageData {
        id: pageData
        area: AppModel.goalsArea
        drafts: AppModel.drafts
        speech: AppModel.speech
        goalId: root.goalId
        part: root.part
        onAnnounce: text => Announcer.announce(text)
        onFocusComposer: foot.focusComposer()
        onRowCountChanged: root.questionScroll()
    }
    Component.onCompleted: {
        pageData.onScreen = Qt.binding(() => root.visible)
        sheetLayer = findSheetLayer()
        questionScroll()
    }
    Component.onDestruction: pageData.onScreen = false

    function scrollTo(y) {
        const target = Math.max(0, Math.min(y, flick.contentHeight - flick.height))
        if (Calm.reduceMotion) {
            flick.contentY = target
        } else {
            scroller.to = target
            scroller.restart()
        }
    }
    function scrollToBottom() { scrollTo(flick.contentHeight) }
    function scrollToKey(key) {
        const item = messages.rowItem(key)
        if (item)
            scrollTo(item.mapToItem(flick.contentItem, 0, 0).y)
    }
    // The planning card's question: its message row, or the end before it came.
    function scrollToQuestion() {
        const target = pageData.questionTarget()
        if (target.bottom)
            scrollToBottom()
        else
            scrollToKey(target.key)
    }
    // Where the top card and the step rows stand now, for the tap guard.
    function reportRows() {
        const column = sections.item as GoalSummaryColumn
        const keys = []
        const frames = []
        column.frames(flick, keys, frames)
        pageData.reportRows(keys, frames)
    }
    function questionScroll() {
        if (!withTalk || !ready)
            return
        const key = pageData.takeQuestionScroll()
        if (key.length > 0)
            Qt.callLater(() => scrollToKey(key))
    }

    CalmBackground { anchors.fill: parent }

    // The tap guard learns where the rows stand once the page holds still.
    Timer {
        id: reporter
        interval: 80
        onTriggered: if (sections.item && root.ready) root.reportRows()
    }
    Connections {
        target: pageData
        function onTopChanged() { reporter.restart() }
        function onPlanChanged() { reporter.restart() }
    }

    CalmCard {
        objectName: "goalLoading"
        visible: pageData.state === GoalPageData.State.Loading
        x: 20
        y: 20
        width: parent.width - 40
        SkeletonLines {
            width: parent.width
            lines: 4
            label: GoalsWords.loadingThisGoal
        }
    }
    Column {
        objectName: "goalMissing"
        visible: pageData.state === GoalPageData.State.Missing
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 420)
        spacing: 14
        CalmText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: GoalsWords.goalGone
        }
        CalmButton {
            objectName: "backToHome"
            kind: Buttons.Kind.Primary
            fullWidth: true
            text: GoalsWords.backToHome
            onClicked: pageData.backToHome()
        }
    }

    // While more follows below, the page's last points are drawn only through
    // a fade, so a card cut by the foot never reads as touching "Only you see
    // this." under it. The page keeps its whole height (and its scrolling);
    // the holder clips it above the fade.
    Item {
        id: scrollArea
        visible: root.ready
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: root.withTalk ? foot.top : parent.bottom
        Item {
            width: scrollArea.width
            height: Math.max(0, scrollArea.height - footFade.height)
            clip: true
            Flickable {
                id: flick
                objectName: "goalScroll"
                width: scrollArea.width
                height: scrollArea.height
                contentWidth: width
                contentHeight: column.height + 22 + 24
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                // The conversation starts at its end and follows new rows there.
                property bool atEnd: true
                onMovementEnded: atEnd = contentY >= contentHeight - height - 4
                onContentHeightChanged: {
                    if (root.part === GoalPageData.Part.Conversation && atEnd)
                        contentY = Math.max(0, contentHeight - height)
                    reporter.restart()
                }
                onHeightChanged: if (root.part === GoalPageData.Part.Conversation && atEnd) contentY = Math.max(0, contentHeight - height)
                onContentYChanged: reporter.restart()
                onWidthChanged: reporter.restart()
                NumberAnimation { id: scroller; target: flick; property: "contentY"; duration: 300; easing.type: Easing.InOutQuad }

                Column {
                    id: column
                    x: (flick.width - root.columnWidth) / 2
                    y: 22
                    width: root.columnWidth
                    spacing: 18
                    Loader {
                        id: sections
                        active: root.withSections
                        visible: active
                        width: parent.width
                        // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
                        // qmllint disable unqualified
                        sourceComponent: GoalSummaryColumn {
                            width: parent ? parent.width : 0
                            page: pageData
                            // A summary beside the conversation has none of its own to scroll.
                            onQuestionAsked: if (root.withTalk) root.scrollToQuestion()
                        }
                        // qmllint enable unqualified
                    }
                    Loader {
                        id: messages
                        active: root.withTalk
                        visible: active
                        width: parent.width
                        function rowItem(key) { return item ? (item as GoalMessages).rowItem(key) : null }
                        // qmllint disable unqualified
                        sourceComponent: GoalMessages {
                            width: parent ? parent.width : 0
                            page: pageData
                        }
                        // qmllint enable unqualified
                    }
                    Item {
                        objectName: "goal-bottom"
                        width: 1
                        height: 1
                    }
                }
            }
        }
        TopFade {
            id: footFade
            objectName: "goalFootFade"
            // Only over the foot's line, and only while more follows below it.
            // Worked out after the page moves rather than bound: the page's own
            // handlers move it while its height changes, and a binding looped.
            property bool more: false
            function look() { more = root.withTalk && flick.contentY + flick.height < flick.contentHeight - 1 }
            Connections {
                target: flick
                function onContentYChanged() { Later.call(footFade, footFade.look) }
                function onContentHeightChanged() { Later.call(footFade, footFade.look) }
                function onHeightChanged() { Later.call(footFade, footFade.look) }
            }
            Connections {
                target: root
                function onWithTalkChanged() { Later.call(footFade, footFade.look) }
            }
            Component.onCompleted: Later.call(footFade, footFade.look)
            visible: more
            height: visible ? Math.round(20 * Calm.textScale) : 0
            y: scrollArea.height - height
            width: scrollArea.width
            source: flick
            atFoot: true
        }
    }

    Loader {
        id: foot
        active: root.withTalk
        visible: root.ready && root.withTalk
        height: visible && item ? (item as GoalFoot).implicitHeight : 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        function focusComposer() { if (item) (item as GoalFoot).focusComposer() }
        // qmllint disable unqualified
        sourceComponent: GoalFoot {
            page: pageData
            onBottomAsked: root.scrollToBottom()
        }
        // qmllint enable unqualified
    }
    ToastShelf { bar: foot }

    GoalSheetHost {
        parent: root.sheetLayer ? root.sheetLayer : root
        anchors.fill: parent
        active: root.hostsSheets
        // Out of the page's tree, it still goes when the page does.
        pageShown: root.visible
        page: pageData
    }
}
