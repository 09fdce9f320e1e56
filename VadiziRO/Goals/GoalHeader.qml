import QtQuick
import VadiziRO

// The top of a goal's page: the helper's face (the way into the settings),
// the title, due, progress and done-when lines, and the status row.
Column {
    id: root
    objectName: "goalHeader"
    required property GoalPageData page
    readonly property var h: page.header
    spacing: 10

    Item {
        objectName: "goalFaceButton"
        width: 96
        height: 96
        anchors.horizontalCenter: parent.horizontalCenter
        Accessible.role: Accessible.Button
        Accessible.name: "Goal settings"
        Accessible.onPressAction: root.page.openSettings()
        GoalFace {
            id: face
            anchors.fill: parent
            size: 96
            helper: root.page.helper
            facesOn: root.page.facesOn
            progress: root.h.progress || 0
            needsYou: root.h.needsYou || false
            muted: root.h.muted || false
            // The swell: a short grow each time the done count rises.
            transform: Scale {
                id: swell
                origin.x: 48
                origin.y: 48
            }
        }
        SequentialAnimation {
            id: swellPlay
            NumberAnimation { target: swell; properties: "xScale,yScale"; to: 1.08; duration: 160; easing.type: Easing.OutQuad }
            NumberAnimation { target: swell; properties: "xScale,yScale"; to: 1; duration: 220; easing.type: Easing.OutQuad }
        }
        Connections {
            target: root.page
            function onSwellChanged() {
                if (!Calm.reduceMotion && root.h.celebrating)
                    swellPlay.restart()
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
        text: root.h.title || ""
        font: Calm.font(Calm.Semibold, Calm.Title, 28)
        Accessible.role: Accessible.Heading
    }
    CalmText {
        objectName: "goalDueLine"
        width: parent.width
        visible: text.length > 0
        horizontalAlignment: Text.AlignHCenter
        text: root.h.dueLine || ""
        font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
        color: Calm.slate
        Accessible.name: root.h.dueSpoken || ""
    }
    CalmText {
        objectName: "goalProgressLine"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: root.h.progressLine || ""
        font: Calm.font(Calm.Semibold, Calm.Subheadline, 15)
    }
    CalmText {
        objectName: "goalDoneWhen"
        width: parent.width
        visible: text.length > 0
        horizontalAlignment: Text.AlignHCenter
        text: root.h.doneWhen || ""
        font: Calm.font(Calm.Regular, Calm.Subheadline, 15)
        color: Calm.slate
    }
    Row {
        objectName: "goalStatusRow"
        spacing: 8
        anchors.horizontalCenter: parent.horizontalCenter
        Row {
            spacing: 5
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: root.h.statusWord || ""
            Rectangle {
                visible: root.h.statusNeeds || false
                width: 7
                height: 7
                radius: 3.5
                color: Calm.jadeText
                anchors.verticalCenter: parent.verticalCenter
            }
            CalmIcon {
                visible: (root.h.statusSymbol || "").length > 0
                symbol: root.h.statusSymbol || "checkmark"
                color: Calm.slate
                size: 13 * Calm.textScale
                anchors.verticalCenter: parent.verticalCenter
            }
            CalmText {
                objectName: "goalStatusWord"
                text: root.h.statusWord || ""
                wrapMode: Text.NoWrap
                font: Calm.font(root.h.statusNeeds ? Calm.Semibold : Calm.Regular, Calm.Subheadline, 15)
                color: root.h.statusNeeds ? Calm.jadeText : Calm.slate
                Accessible.ignored: true
            }
        }
        Rectangle {
            objectName: "goalWeeksChip"
            visible: (root.h.weeks || "").length > 0
            width: weeksText.implicitWidth + 20
            height: weeksText.implicitHeight + 8
            radius: height / 2
            color: Calm.secondaryFill
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: root.h.weeksSpoken || ""
            CalmText {
                id: weeksText
                anchors.centerIn: parent
                wrapMode: Text.NoWrap
                text: root.h.weeks || ""
                font: Calm.font(Calm.Regular, Calm.Footnote, 13)
                color: Calm.jadeText
                Accessible.ignored: true
            }
        }
    }
}
