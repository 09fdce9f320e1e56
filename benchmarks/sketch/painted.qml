// The home sketch with painted parts as the app's first screen has them
// (`empty_window --painted`): a face in every sidebar and goal row in place of
// its dot or disc (21; the app's first frame paints about 15), a soft shadow
// under the card and under its button (the app's has four shadows).
import QtQuick
import QtQuick.Window
import QtQuick.Controls.Basic
import Sketch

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
                        SketchFace { width: 22; height: 22; color: "#e09a3a"; letter: "A"; anchors.verticalCenter: parent.verticalCenter }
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

                        SketchShadow { z: -1; anchors.fill: parent; anchors.margins: -16; radius: 12; blur: 16 }

                        Column {
                            x: 20; y: 16
                            spacing: 8
                            Label { textFormat: Text.PlainText; text: "From your assistant"; color: "#77746c" }
                            Label { textFormat: Text.PlainText; text: "Three drafts are ready, and one invitation waits for your answer."; font.pixelSize: 17 }
                            Button {
                                text: "Go through them"
                                SketchShadow { z: -1; anchors.fill: parent; anchors.margins: -8; radius: 4; blur: 8 }
                            }
                        }
                    }

                    Repeater {
                        model: 11
                        delegate: ItemDelegate {
                            width: 800
                            contentItem: Row {
                                spacing: 10
                                SketchFace { width: 28; height: 28; color: "#5b8def" }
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
