pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The home page: the greeting, the assistant's line, what needs the person,
// the next event and the goals, in one centred column, with the talk bar
// fixed at its foot.
Item {
    id: page
    objectName: "homePage"
    width: parent ? parent.width : 900
    height: parent ? parent.height : 760
    readonly property var home: AppModel.home
    readonly property real columnWidth: Math.min(680 * Calm.textScale, width)
    readonly property real inner: columnWidth - 40
    // The desktop window lists the goals; the phone's home stack shows faces.
    property bool goalsAsList: true
    // A window without a sidebar lists the groups here.
    property bool groupsShown: false

    Component.onCompleted: home.arrive()

    // Scrolls just enough for the item to show whole above the talk bar.
    function reveal(target) {
        revealer.show(target)
    }
    Component.onDestruction: {
        home.hide()
        home.talk.close()
    }

    // Tab down the page scrolls it to the control it reaches, above the talk bar.
    FocusReveal {
        id: revealer
        flickable: scroller
        bottomInset: talkBar.height
        margin: 20
    }

    Flickable {
        id: scroller
        objectName: "homeScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + talkBar.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // A dawn wash and a double tap when the last thing is done this visit.
        AllClearMoment {
            objectName: "homeAllClear"
            width: page.width
            height: column.height
            isClear: page.home.allClear

            Column {
                id: column
                objectName: "homeColumn"
                // Taps on rows that just moved are held back.
                SteadyList.name: "home"
                x: (page.width - width) / 2
                width: page.columnWidth
                leftPadding: 20
                rightPadding: 20
                topPadding: 14
                bottomPadding: 24
                spacing: 18

                move: Transition {
                    enabled: !Calm.reduceMotion
                    NumberAnimation { properties: "y"; duration: 300; easing.type: Easing.OutCubic }
                }

                HomeHeader {
                    width: page.inner
                    topPadding: 6
                }

                HomeMondaySlot {
                    width: page.inner
                    otherLineShowing: page.home.otherLineShowing
                }

                // The load block.
                // Made only while the day shown is stale, by its file as below.
                Loader {
                    active: page.home.phase === HomeArea.Phase.Content && page.home.stale
                    visible: active
                    width: page.inner
                    source: "../Controls/RefreshNote.qml"
                    onLoaded: {
                        const note = item as RefreshNote
                        note.objectName = "homeRefreshNote"
                        note.asOf = Qt.binding(() => page.home.stale ? page.home.staleAsOf : new Date(0))
                        note.retry.connect(() => page.home.refreshAll())
                    }
                }
                // Made only when the day could not be loaded; by its file, as
                // a bound file's Loader cannot make an inline component.
                Loader {
                    active: page.home.phase === HomeArea.Phase.Failed
                    visible: active
                    width: page.inner
                    source: "HomeFailedNote.qml"
                }
                // Made only while the day loads, by its file as above.
                Loader {
                    active: page.home.phase === HomeArea.Phase.Loading
                    visible: active
                    width: page.inner
                    source: "HomeLoadingCard.qml"
                }

                // The assistant's block.
                ChiefLineView {
                    visible: page.home.phase === HomeArea.Phase.Content
                    width: page.inner
                }
                // A draft cancelled on the card asks why right under it, where
                // the person was looking, and moves with the card rather than
                // sliding after it with the rows below; it comes into view
                // when it appears.
                Column {
                    objectName: "homeCardBlock"
                    visible: page.home.phase === HomeArea.Phase.Content && (page.home.mode !== HomeArea.Mode.Clear || reasonStrips.count > 0)
                    width: page.inner
                    spacing: 18
                    ChiefCard {
                        id: homeCard
                        objectName: "homeCard"
                        visible: page.home.mode !== HomeArea.Mode.Clear
                        width: page.inner
                        itemId: page.home.cardItemId
                        waitingCount: page.home.waitingCount
                    }
                    Repeater {
                        id: reasonStrips
                        objectName: "homeReasonStrips"
                        model: page.home.phase === HomeArea.Phase.Content ? page.home.reasonStrips : null
                        // From its file, read when a cancel first asks why.
                        delegate: PartLoader {
                            id: strip
                            required property string pid
                            wanted: true
                            width: page.inner
                            part: Qt.resolvedUrl("../Drafts/CancelReasonStrip.qml")
                            props: ({ pid: strip.pid })
                            SteadyList.rowId: "reason/" + pid
                            onLoaded: Later.call(page, page.reveal, strip)
                        }
                    }
                }
                InPlaceList {
                    objectName: "homeMore"
                    visible: page.home.phase === HomeArea.Phase.Content && page.home.mode !== HomeArea.Mode.Clear && page.home.more.count > 0
                    width: page.inner
                    // Shown again later, it starts closed.
                    onVisibleChanged: if (!visible) open = false
                }
                // Made only while there is a next line, by its file as above.
                Loader {
                    active: page.home.phase === HomeArea.Phase.Content && page.home.nextLine.length > 0
                    visible: active
                    width: page.inner
                    source: "NextEventRow.qml"
                }

                HomeGoalsBlock {
                    visible: page.home.phase === HomeArea.Phase.Content
                    width: page.inner
                    goalsAsList: page.goalsAsList
                }

                // Made only where it can show: the desktop window has them in its sidebar.
                // By its file: this bound file's components cannot be made by a Loader.
                Loader {
                    id: homeGroups
                    active: page.groupsShown
                    source: "../Groups/GroupsSidebarSection.qml"
                    visible: status === Loader.Ready && (item as GroupsSidebarSection).shown
                    width: page.inner
                    onLoaded: {
                        const section = item as GroupsSidebarSection
                        section.objectName = "homeGroups"
                        section.rowPrefix = "homeGroup_"
                    }
                }
            }
        }
    }

    TalkBar {
        id: talkBar
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.columnWidth
    }
    ToastShelf { bar: talkBar }
}
