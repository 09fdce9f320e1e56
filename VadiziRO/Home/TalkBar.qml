import QtQuick
import VadiziRO

// The bar at the foot of the home page: talk to the assistant, or dictate to
// it; a bubble above says when its reply to a dictated message is in. Both
// are opaque: rows scrolled under them must not show through their words.
Column {
    id: root
    objectName: "talkBar"
    readonly property var talk: AppModel.home.talk
    spacing: 8
    leftPadding: 20
    rightPadding: 20
    bottomPadding: 6
    readonly property real inner: width - leftPadding - rightPadding

    // The reply bubble, made when a reply is in.
    Loader {
        active: root.talk.replied
        visible: active
        width: root.inner
        // Unbound file (Qt 6.4's Loader cannot run a bound component): ids outside stay unqualified here.
        // qmllint disable unqualified
        sourceComponent: Rectangle {
            objectName: "talkReplied"
            height: Math.max(44, bubbleRow.implicitHeight)
            radius: 18
            color: Calm.opaqueCard
            Row {
                id: bubbleRow
                x: 14
                width: parent.width - 28
                height: parent.height
                spacing: 10
                CalmText {
                    objectName: "talkRepliedText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - openReply.width - closeReply.width - 20
                    text: root.talk.repliedText
                    font: Calm.subhead
                }
                CalmButton {
                    id: openReply
                    objectName: "talkOpenReply"
                    anchors.verticalCenter: parent.verticalCenter
                    kind: Buttons.Kind.Quiet
                    text: HomeWords.open
                    onClicked: root.talk.openReply()
                }
                ActionButton {
                    id: closeReply
                    objectName: "talkCloseReply"
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: 44
                    implicitHeight: 44
                    Accessible.role: Accessible.Button
                    Accessible.name: HomeWords.close
                    onClicked: root.talk.closeReply()
                    contentItem: Item {
                        CalmIcon {
                            anchors.centerIn: parent
                            symbol: "xmark"
                            color: Calm.slate
                        }
                    }
                }
            }
        }
        // qmllint enable unqualified
    }

    // The bar.
    Item {
        objectName: "talkBarBody"
        width: root.inner
        height: barRow.implicitHeight + 8

        SoftShadow {
            blur: 14
            radius: parent.height / 2
            color: Qt.rgba(Calm.shadow.r, Calm.shadow.g, Calm.shadow.b, Calm.shadow.a * 0.4)
            x: -margin
            y: -margin + 10
            width: parent.width + 2 * margin
            height: parent.height + 2 * margin
        }
        Rectangle {
            objectName: "talkBarFill"
            anchors.fill: parent
            radius: height / 2
            color: Calm.opaqueCard
            border.width: 1
            border.color: Calm.cardEdge
        }
        Row {
            id: barRow
            x: 14
            y: 4
            width: parent.width - 28
            spacing: 10

            ActionButton {
                id: talkButton
                objectName: "talkOpen"
                width: barRow.width - mic.width - barRow.spacing
                implicitHeight: Math.max(44, implicitContentHeight)
                Accessible.role: Accessible.Button
                Accessible.name: root.talk.talkLabel
                onClicked: root.talk.openTalk()
                contentItem: Row {
                    spacing: 10
                    ChiefMark {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 28
                        width: 28
                        height: 28
                        fillColour: Calm.chiefMarkFill
                        inkColour: Calm.chiefMarkInk
                    }
                    CalmText {
                        objectName: "talkOpenText"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, talkButton.width - 38)
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                        text: root.talk.talkLabel
                        color: Calm.slate
                        Accessible.ignored: true
                    }
                }
            }
            ActionButton {
                id: mic
                objectName: "talkMicrophone"
                implicitWidth: 44
                implicitHeight: 44
                anchors.verticalCenter: parent.verticalCenter
                Accessible.role: Accessible.Button
                Accessible.name: root.talk.microphoneLabel
                onClicked: root.talk.microphone()
                contentItem: Item {
                    CalmIcon {
                        anchors.centerIn: parent
                        symbol: root.talk.recording ? "stop.circle.fill" : "mic"
                        color: root.talk.recording ? Calm.alert : Calm.jadeText
                        size: 22 * Calm.textScale
                    }
                }
            }
        }
    }
}
