pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// The head of the assistant's page: who it is, the day's events and what
// settled itself while the person was away.
Column {
    id: root
    objectName: "chiefHeader"
    readonly property var home: AppModel.home
    property bool settledOpen: false
    width: parent ? parent.width : 600
    spacing: 16
    bottomPadding: 6

    Column {
        width: root.width
        spacing: 6
        ChiefMark {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 72
            width: 72
            height: 72
            fillColour: Calm.chiefMarkFill
            inkColour: Calm.chiefMarkInk
        }
        CalmText {
            objectName: "chiefName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.home.pageName
            font: Calm.font(Calm.Semibold, Calm.Title, 28, Calm.textScale)
            Accessible.role: Accessible.Heading
        }
        CalmText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: HomeWords.chiefSubtitle
            font: Calm.subhead
            color: Calm.slate
        }
    }
    Row {
        spacing: 8
        CalmIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "person"
            color: Calm.slate
            size: Calm.subhead.pixelSize
        }
        CalmText {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width - 30)
            text: HomeWords.justYou
            font: Calm.subhead
            color: Calm.slate
        }
    }
    CalmText {
        objectName: "chiefNothing"
        visible: root.home.trayCount === 0
        width: root.width
        text: HomeWords.nothingNeedsYou
        color: Calm.slate
    }
    YourDaySection {
        width: root.width
    }

    // What settled itself while the person was away.
    Column {
        objectName: "chiefSettled"
        visible: root.home.settledLine.length > 0
        width: root.width
        ActionButton {
            objectName: "chiefSettledButton"
            width: parent.width
            implicitHeight: Math.max(44, implicitContentHeight)
            Accessible.role: Accessible.Button
            Accessible.name: root.home.settledLine
            Accessible.description: root.settledOpen ? HomeWords.expanded : HomeWords.collapsed
            onClicked: root.settledOpen = !root.settledOpen
            contentItem: CalmText {
                verticalAlignment: Text.AlignVCenter
                text: root.home.settledLine
                font: Calm.subhead
                color: Calm.jadeText
                Accessible.ignored: true
            }
        }
        Repeater {
            model: root.settledOpen ? root.home.expired : []
            delegate: Item {
                id: expiredRow
                required property string pid
                required property string summary
                objectName: "chiefExpired_" + pid
                width: root.width
                height: Math.max(36, summaryText.implicitHeight + 8)
                Accessible.role: Accessible.StaticText
                Accessible.name: summary + ", " + HomeWords.expired
                CalmText {
                    id: summaryText
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - expiredWord.width - 12
                    text: expiredRow.summary
                    Accessible.ignored: true
                }
                CalmText {
                    id: expiredWord
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.NoWrap
                    text: HomeWords.expired
                    font: Calm.footnote
                    color: Calm.slate
                    Accessible.ignored: true
                }
            }
        }
    }
    SectionLabel {
        text: HomeWords.messages
        color: Calm.slate
    }
}
