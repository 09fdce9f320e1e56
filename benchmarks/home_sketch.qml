// The start benchmark's second yardstick: the home page's shape in the stock
// controls and nothing else (no model, no theme, no icons, no shadows). What
// any first screen of this size costs with the toolkit alone. So it imports
// nothing of the app's, not even its plain-text component: its fixed texts are
// stock Labels set plain, as the app's own texts are.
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
                model: 10
                delegate: ItemDelegate {
                    width: 228
                    contentItem: Row {
                        spacing: 8
                        Rectangle { width: 8; height: 8; radius: 4; color: "#5a8f6a"; anchors.verticalCenter: parent.verticalCenter }
                        Column {
                            Label { textFormat: Text.PlainText; text: "A goal with a longer name " + index }
                            Label { textFormat: Text.PlainText; text: "Working on it"; color: "#77746c"; font.pixelSize: 11 }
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
                        model: 11
                        delegate: ItemDelegate {
                            width: 800
                            contentItem: Row {
                                spacing: 10
                                Rectangle { width: 28; height: 28; radius: 14; color: "#e6e1d6" }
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
