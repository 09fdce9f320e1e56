import QtQuick
import VadiziRO

// The Today page: the date and a greeting, two counts that each scroll to
// their section, the drafts that wait (a cancelled one asking why in its
// place), the steps that are due and the day's events, in one centred column.
Item {
    id: page
    objectName: "todayPage"
    width: parent ? parent.width : 900
    height: parent ? parent.height : 760
    readonly property var home: AppModel.home
    readonly property real columnWidth: Math.min(680 * Calm.textScale, width)
    readonly property real inner: columnWidth - 40

    // Scrolls an item of the column to the top; taps on what moves are held
    // meanwhile (also when there is nothing to scroll to).
    function jump(target) {
        page.home.holdForJump(Calm.reduceMotion)
        if (!target)
            return
        const y = target.mapToItem(column, 0, 0).y
        scroller.contentY = Math.max(0, Math.min(y, scroller.contentHeight - scroller.height))
    }
    // Scrolls just enough for the item to show whole (a question that just
    // came up); taps on what moves are held meanwhile.
    function reveal(target) {
        if (!target)
            return
        const top = target.mapToItem(column, 0, 0).y
        const most = Math.max(0, scroller.contentHeight - scroller.height)
        let y = scroller.contentY
        if (top + target.height > y + scroller.height)
            y = top + target.height - scroller.height + 20
        if (top < y)
            y = top - 20
        y = Math.max(0, Math.min(y, most))
        if (Math.abs(y - scroller.contentY) < 1)
            return
        page.home.holdForJump(Calm.reduceMotion)
        scroller.contentY = y
    }
    // A draft sent here to be edited: its card comes to the top.
    Connections {
        target: AppModel
        function onEditRequestArrived(pid) { page.jump(needsYouSection.cardFor(pid)) }
    }

    CalmBackground {
        anchors.fill: parent
    }
    Flickable {
        id: scroller
        objectName: "todayScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Behavior on contentY {
            enabled: !Calm.reduceMotion
            NumberAnimation { duration: 450; easing.type: Easing.OutCubic }
        }

        Column {
            id: column
            objectName: "todayColumn"
            // Taps on rows that just moved are held back.
            SteadyList.name: "today"
            SteadyList.context: 0
            x: (page.width - width) / 2
            width: page.columnWidth
            leftPadding: 20
            rightPadding: 20
            topPadding: 14
            bottomPadding: 40
            spacing: 14

            Column {
                width: page.inner
                spacing: 2
                bottomPadding: 4
                CalmText {
                    objectName: "todayDate"
                    width: parent.width
                    text: page.home.todayDate
                    font: Calm.subhead
                    color: Calm.slate
                }
                CalmText {
                    objectName: "todayGreeting"
                    width: parent.width
                    text: page.home.todayGreeting
                    // Light 36 with its −1.26 tracking, following the text size.
                    font: Calm.display
                    Accessible.role: Accessible.Heading
                }
            }
            GlanceRow {
                width: page.inner
                onJump: (section) => page.jump(section === HomeArea.Section.NextUp ? nextUpSection : needsYouSection)
            }
            NeedsYouSection {
                id: needsYouSection
                width: page.inner
                onAsked: strip => Qt.callLater(page.reveal, strip)
            }
            NextUpSection {
                id: nextUpSection
                width: page.inner
            }
            YourDaySection {
                width: page.inner
            }
        }
    }
}
