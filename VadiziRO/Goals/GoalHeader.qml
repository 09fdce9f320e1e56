import QtQuick
import VadiziRO

// The top of a goal's page: the helper's face (the way into the settings),
// the title, due, progress and done-when lines, and the status row.
Column {
    id: root
    objectName: "goalHeader"
    required property GoalPageData page
    readonly property goalPageHeader h: page.header
    spacing: 10

    Item {
        objectName: "goalFaceButton"
        width: 96
        height: 96
        anchors.horizontalCenter: parent.horizontalCenter
        Accessible.role: Accessible.Button
        Accessible.name: GoalsWords.goalSettings
        Accessible.onPressAction: root.page.openSettings()
        // The goal's halfway and week-done moments glow once on the face; the
        // face pulses once while the helper's first note is still unread.
        GoalMomentPlayer {
            objectName: "goalFaceMoment"
            anchors.fill: parent
            goalId: root.page.goalId
            FirstNotePulse {
                objectName: "goalFacePulse"
                width: 96
                height: 96
                active: root.h.introShown === false
                // The face swells each time the goal's done count rises.
                ConfirmedSwell {
                    objectName: "goalFaceSwell"
                    anchors.fill: parent
                    trigger: root.page.swell
                    on: root.h.celebrating
                    reduceMotion: Calm.reduceMotion
                    GoalFace {
                        id: face
                        width: 96
                        height: 96
                        size: 96
                        helper: root.page.helper
                        facesOn: root.page.facesOn
                        progress: root.h.progress
                        needsYou: root.h.needsYou
                        muted: root.h.muted
                    }
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.page.openSettings()
        }
    }
    CalmText {
        objectName: "goalTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: root.h.title
        font: Calm.font(Calm.Semibold, Calm.Title, 28, Calm.textScale)
        Accessible.role: Accessible.Heading
    }
    CalmText {
        objectName: "goalDueLine"
        width: parent.width
        visible: text.length > 0
        horizontalAlignment: Text.AlignHCenter
        text: root.h.dueLine
        font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
        color: Calm.slate
        Accessible.name: root.h.dueSpoken
    }
    CalmText {
        id: progressLine
        objectName: "goalProgressLine"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: root.h.progressLine
        font: Calm.font(Calm.Semibold, Calm.Subheadline, 15, Calm.textScale)
        // A rise of the done count rolls the line in (0 at rest, 1 at the
        // start of the roll); the count the page opened with does not.
        property int doneCount: root.h.doneCount
        property int shownCount: -1
        property real roll: 0
        property int rolls: 0
        opacity: 1 - roll * 0.7
        transform: Translate { y: progressLine.roll * 8 }
        onDoneCountChanged: {
            const before = shownCount
            shownCount = doneCount
            if (before < 0 || doneCount < 0 || Calm.reduceMotion)
                return
            rolls++
            rollIn.restart()
        }
        SequentialAnimation {
            id: rollIn
            PropertyAction { target: progressLine; property: "roll"; value: 1 }
            PauseAnimation { duration: 60 }
            // Close to a spring without bounce: quick at first, settling over 0.4 s.
            NumberAnimation { target: progressLine; property: "roll"; to: 0; duration: 400; easing.type: Easing.OutCubic }
        }
    }
    CalmText {
        objectName: "goalDoneWhen"
        width: parent.width
        visible: text.length > 0
        horizontalAlignment: Text.AlignHCenter
        text: root.h.doneWhen
        font: Calm.font(Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
        color: Calm.slate
    }
    // The status and the weeks chip side by side while they fit the column,
    // else one above the other; a word too long for the column wraps.
    Grid {
        id: statusRow
        objectName: "goalStatusRow"
        readonly property real room: root.width
        readonly property bool oneLine: !weeksChip.visible
                                        || statusLine.implicitWidth + columnSpacing + weeksChip.implicitWidth <= room
        columns: oneLine ? 2 : 1
        columnSpacing: 8
        rowSpacing: 6
        horizontalItemAlignment: Grid.AlignHCenter
        verticalItemAlignment: Grid.AlignVCenter
        anchors.horizontalCenter: parent.horizontalCenter
        Row {
            id: statusLine
            spacing: 5
            Accessible.role: Accessible.StaticText
            Accessible.name: root.h.statusWord
            Rectangle {
                id: statusDot
                visible: root.h.statusNeeds
                width: 7
                height: 7
                radius: 3.5
                color: Calm.jadeText
                anchors.verticalCenter: parent.verticalCenter
            }
            CalmIcon {
                id: statusIcon
                visible: (root.h.statusSymbol).length > 0
                symbol: root.h.statusSymbol || "checkmark"
                color: Calm.slate
                size: 13 * Calm.textScale
                anchors.verticalCenter: parent.verticalCenter
            }
            CalmText {
                objectName: "goalStatusWord"
                readonly property real room: statusRow.room - (statusDot.visible ? statusDot.width + 5 : 0)
                                             - (statusIcon.visible ? statusIcon.width + 5 : 0)
                width: Math.min(implicitWidth, room)
                text: root.h.statusWord
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: Calm.font(root.h.statusNeeds ? Calm.Semibold : Calm.Regular, Calm.Subheadline, 15, Calm.textScale)
                color: root.h.statusNeeds ? Calm.jadeText : Calm.slate
                Accessible.ignored: true
            }
        }
        Rectangle {
            id: weeksChip
            objectName: "goalWeeksChip"
            visible: (root.h.weeks).length > 0
            implicitWidth: weeksText.implicitWidth + 20
            width: Math.min(implicitWidth, statusRow.room)
            height: weeksText.height + 8
            radius: Math.min(height / 2, 14)
            color: Calm.secondaryFill
            Accessible.role: Accessible.StaticText
            Accessible.name: root.h.weeksSpoken
            CalmText {
                id: weeksText
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 20)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: root.h.weeks
                font: Calm.font(Calm.Regular, Calm.Footnote, 13, Calm.textScale)
                color: Calm.jadeText
                Accessible.ignored: true
            }
        }
    }
}
