pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// One event of the day: its time and title; unfolded, when and where it is,
// who organised it, who is invited, a join button for a web meeting link and
// a button that asks the assistant about it.
Column {
    id: root
    required property string eventId
    required property string summary
    required property string timeLabel
    required property string clockLine
    required property string place
    required property string organizer
    required property string attendees
    required property string meetingLink
    required property string linkLabel
    required property int index
    property bool expanded: false
    signal toggle()
    objectName: "yourDayRow_" + eventId
    clip: true

    Rectangle {
        visible: root.index > 0
        width: root.width
        height: 1
        color: Calm.divider
    }
    ActionButton {
        objectName: "yourDayHeader_" + root.eventId
        width: root.width
        implicitHeight: Math.max(44, implicitContentHeight + 24)
        Accessible.role: Accessible.Button
        Accessible.name: root.timeLabel + ", " + root.summary + (root.expanded ? ", " + HomeWords.detailsShown : "")
        Accessible.description: root.expanded ? HomeWords.hidesDetails : HomeWords.showsDetails
        onClicked: root.toggle()
        contentItem: YourDayRowHeader {
            eventId: root.eventId
            timeLabel: root.timeLabel
            summary: root.summary
            expanded: root.expanded
        }
    }
    Column {
        id: details
        objectName: "yourDayDetails_" + root.eventId
        visible: root.expanded
        width: root.width
        leftPadding: 90 + 14
        rightPadding: 14
        bottomPadding: 14
        spacing: 8
        readonly property real inner: width - leftPadding - rightPadding

        Repeater {
            model: [
                { symbol: "clock", text: root.clockLine, name: "Clock" },
                { symbol: "mappin.and.ellipse", text: root.place, name: "Place" },
                { symbol: "person", text: root.organizer, name: "Organizer" },
                { symbol: "person.2", text: root.attendees, name: "Attendees" }
            ]
            delegate: Row {
                required property var modelData
                visible: modelData.text.length > 0
                spacing: 8
                CalmIcon {
                    symbol: parent.modelData.symbol
                    color: Calm.slate
                    size: Calm.subhead.pixelSize
                    y: 2
                }
                SelectableText {
                    objectName: "yourDay" + parent.modelData.name + "_" + root.eventId
                    width: details.inner - Calm.subhead.pixelSize - 8
                    text: parent.modelData.text
                    font: Calm.subhead
                }
            }
        }
        Flow {
            width: parent.inner
            spacing: 8
            topPadding: 4
            CalmButton {
                objectName: "yourDayJoin_" + root.eventId
                visible: root.meetingLink.length > 0
                kind: Buttons.Kind.Primary
                text: root.linkLabel
                onClicked: AppModel.home.openMeeting(root.eventId)
            }
            CalmButton {
                objectName: "yourDayAsk_" + root.eventId
                kind: Buttons.Kind.Secondary
                text: AppModel.home.askLabel
                onClicked: AppModel.home.askAbout(root.eventId)
            }
        }
    }
}
