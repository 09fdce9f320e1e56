// The home sketch with the app's item count at its first frame (326; the app made 325), the
// same look: the parts the app's rows have (a count badge in a sidebar row; a
// progress ring, a letter badge and a rule on a goal row) and more sidebar rows.
import QtQuick
import QtQuick.Window
import QtQuick.Controls.Basic

Window {
    width: 1120
    height: 800
    visible: true

    Row {
        anchors.fill: parent

        Column {
            width: 260
            padding: 16
            spacing: 6

            Label { textFormat: Text.PlainText; text: "Vezaru"; font.pixelSize: 20; font.bold: true }
            Repeater {
                model: 13
                delegate: ItemDelegate {
                    width: 228
                    contentItem: Row {
                        spacing: 8
                        Rectangle { width: 8; height: 8; radius: 4; color: "#5a8f6a"; anchors.verticalCenter: parent.verticalCenter }
                        Column {
                            width: 170
                            Label { textFormat: Text.PlainText; text: "A goal with a longer name " + index }
                            Label { textFormat: Text.PlainText; text: "Working on it"; color: "#77746c"; font.pixelSize: 11 }
                        }
                        Rectangle {
                            width: 22; height: 16; radius: 8; color: "#ffffff"
                            anchors.verticalCenter: parent.verticalCenter
                            Label { anchors.centerIn: parent; textFormat: Text.PlainText; text: index + 1; font.pixelSize: 11 }
                        }
                    }
                }
            }
        }

        Column {
            width: 860
            spacing: 12
            padding: 16

            Row {
                spacing: 6
                Repeater {
                    model: 4
                    delegate: ToolButton { text: ["Back", "Search", "New", "Menu"][index] }
                }
            }

            ScrollView {
                width: 828
                height: 700

                Column {
                    spacing: 12

                    Rectangle {
                        width: 800
                        height: 150
                        radius: 12
                        color: "#f3f1ec"

                        Column {
                            x: 20; y: 16
                            spacing: 8
                            Label { textFormat: Text.PlainText; text: "From your assistant"; color: "#77746c" }
                            Label { textFormat: Text.PlainText; text: "Three drafts are ready, and one invitation waits for your answer."; font.pixelSize: 17 }
                            Button { text: "Go through them" }
                        }
                    }

                    Repeater {
                        model: 12
                        delegate: ItemDelegate {
                            width: 800
                            Rectangle { width: parent.width; height: 1; color: "#e6e1d6"; anchors.bottom: parent.bottom }
                            contentItem: Row {
                                spacing: 10
                                Rectangle {
                                    width: 28; height: 28; radius: 14; color: "transparent"; border.color: "#e6e1d6"; border.width: 3
                                    Rectangle { anchors.fill: parent; anchors.margins: 5; radius: width / 2; color: "#5b8def" }
                                    Rectangle {
                                        width: 10; height: 10; radius: 5; color: "#ffffff"; anchors.right: parent.right; anchors.bottom: parent.bottom
                                        Label { anchors.centerIn: parent; textFormat: Text.PlainText; text: "M"; font.pixelSize: 7 }
                                    }
                                }
                                Column {
                                    Label { textFormat: Text.PlainText; text: "A goal of the person's " + index; font.bold: true }
                                    Row {
                                        spacing: 6
                                        Rectangle { width: 6; height: 6; radius: 3; color: "#c98a3a"; anchors.verticalCenter: parent.verticalCenter }
                                        Label { textFormat: Text.PlainText; text: "Needs you"; font.pixelSize: 12 }
                                        Label { textFormat: Text.PlainText; text: "Due Friday"; color: "#77746c"; font.pixelSize: 12 }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
