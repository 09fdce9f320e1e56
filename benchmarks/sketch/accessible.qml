// The home sketch with every row and control given an accessible role and
// name (and a description), as the app's are, the texts inside a row left out
// of the tree (the row speaks for them) and the texts outside one given theirs.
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

            Label { textFormat: Text.PlainText; text: "Vezaru"; font.pixelSize: 20; font.bold: true; Accessible.role: Accessible.Heading; Accessible.name: text }
            Repeater {
                model: 10
                delegate: ItemDelegate {
                    width: 228
                    Accessible.role: Accessible.ListItem
                    Accessible.name: "A goal with a longer name " + index
                    Accessible.description: "Working on it"
                    Accessible.selected: index === 0
                    contentItem: Row {
                        spacing: 8
                        Rectangle { width: 8; height: 8; radius: 4; color: "#5a8f6a"; anchors.verticalCenter: parent.verticalCenter }
                        Column {
                            Label { textFormat: Text.PlainText; text: "A goal with a longer name " + index; Accessible.ignored: true }
                            Label { textFormat: Text.PlainText; text: "Working on it"; color: "#77746c"; font.pixelSize: 11; Accessible.ignored: true }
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
                    delegate: ToolButton {
                        text: ["Back", "Search", "New", "Menu"][index]
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        Accessible.description: ["Back to the page before", "Search everything", "A new goal", "More"][index]
                    }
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
                            Label { textFormat: Text.PlainText; text: "From your assistant"; color: "#77746c"; Accessible.role: Accessible.StaticText; Accessible.name: text }
                            Label { textFormat: Text.PlainText; text: "Three drafts are ready, and one invitation waits for your answer."; font.pixelSize: 17; Accessible.role: Accessible.StaticText; Accessible.name: text }
                            Button { text: "Go through them"; Accessible.role: Accessible.Button; Accessible.name: text }
                        }
                    }

                    Repeater {
                        model: 11
                        delegate: ItemDelegate {
                            width: 800
                            Accessible.role: Accessible.Button
                            Accessible.name: "A goal of the person's " + index
                            Accessible.description: "Needs you, due Friday"
                            contentItem: Row {
                                spacing: 10
                                Rectangle { width: 28; height: 28; radius: 14; color: "#e6e1d6"; Accessible.ignored: true }
                                Column {
                                    Label { textFormat: Text.PlainText; text: "A goal of the person's " + index; font.bold: true; Accessible.ignored: true }
                                    Row {
                                        spacing: 6
                                        Rectangle { width: 6; height: 6; radius: 3; color: "#c98a3a"; anchors.verticalCenter: parent.verticalCenter }
                                        Label { textFormat: Text.PlainText; text: "Needs you"; font.pixelSize: 12; Accessible.ignored: true }
                                        Label { textFormat: Text.PlainText; text: "Due Friday"; color: "#77746c"; font.pixelSize: 12; Accessible.ignored: true }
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
