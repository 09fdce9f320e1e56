import QtQuick
import QtQuick.Controls.Basic as C
import VadiziRO

// The frame of the learned, rules, skills and trust pages: a title bar with
// "Done", then a scrolling column at most 640 points (times the text scale)
// wide, centred, 14 points between its items.
Item {
    id: frame
    objectName: "learningFrame"
    property string title
    property bool showDone: true
    // "Back" where the page was pushed inside another one.
    property string doneText: LearningWords.done
    default property alias content: column.data
    signal done()

    CalmBackground { anchors.fill: parent }

    Item {
        id: bar
        objectName: "learningBar"
        width: parent.width
        height: Math.max(52, heading.implicitHeight + 20)
        CalmText {
            id: heading
            objectName: "learningTitle"
            anchors.left: parent.left
            anchors.right: doneButton.left
            anchors.leftMargin: 20
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: frame.title
            textFormat: Text.PlainText
            font: Calm.heading
            color: Calm.ink
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        CalmButton {
            id: doneButton
            objectName: "learningDone"
            visible: frame.showDone
            width: visible ? implicitWidth : 0
            kind: Buttons.Kind.Quiet
            text: frame.doneText
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            onClicked: frame.done()
        }
    }

    // Tab down the page scrolls the control it lands on into view.
    FocusReveal {
        flickable: flick
    }
    Flickable {
        id: flick
        objectName: "learningScroll"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {
            objectName: "learningScrollBar"
            policy: C.ScrollBar.AlwaysOn
            Accessible.name: frame.title
        }

        Column {
            id: column
            objectName: "learningColumn"
            width: Math.min(flick.width - 40, 640 * Calm.textScale)
            x: (flick.width - width) / 2
            y: 20
            spacing: 14
        }
    }
}
