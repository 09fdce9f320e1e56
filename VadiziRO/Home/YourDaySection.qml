pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// "Your day": today's events, at most six; each row unfolds on its own and
// this section keeps which are open.
Column {
    id: root
    objectName: "yourDay"
    readonly property var events: AppModel.home.dayEvents
    // Event id to true while unfolded; kept when the event leaves the list.
    property var open: ({})
    visible: events.count > 0
    spacing: 10

    function toggle(eventId) {
        const next = Object.assign({}, open)
        if (next[eventId])
            delete next[eventId]
        else
            next[eventId] = true
        open = next
    }

    SectionLabel {
        text: HomeWords.yourDay
        color: Calm.slate
    }
    Item {
        width: root.width
        height: rows.contentHeight
        ListSurface {
            anchors.fill: parent
        }
        ListView {
            id: rows
            width: parent.width
            height: contentHeight
            interactive: false
            model: root.events
            delegate: YourDayRow {
                width: rows.width
                expanded: !!root.open[eventId]
                onToggle: root.toggle(eventId)
            }
        }
    }
}
