// The home sketch with the app's bundled faces (`empty_window --fonts DIR`
// registers them) and its text set in the thirteen weights and sizes the app's
// first screen uses, instead of the default font. Same items.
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

            Label { textFormat: Text.PlainText; text: "Vezaru"; font.family: "Albert Sans"; font.weight: Font.Light; font.pixelSize: 36 }
            Repeater {
                model: 10
                delegate: ItemDelegate {
                    width: 228
                    contentItem: Row {
                        spacing: 8
                        Rectangle { width: 8; height: 8; radius: 4; color: "#5a8f6a"; anchors.verticalCenter: parent.verticalCenter }
                        Column {
                            Label { textFormat: Text.PlainText; text: "A goal with a longer name " + index; font.family: "Albert Sans"; font.weight: Font.Normal; font.pixelSize: index === 0 ? 17 : 15 }
                            Label { textFormat: Text.PlainText; text: "Working on it"; color: "#77746c"; font.family: "Albert Sans"; font.weight: Font.Normal; font.pixelSize: 13 }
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
                    delegate: ToolButton { text: ["Back", "Search", "New", "Menu"][index]; font.family: "Albert Sans"; font.weight: Font.Medium; font.pixelSize: 15 }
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
                            Label { textFormat: Text.PlainText; text: "From your assistant"; color: "#77746c"; font.family: "Albert Sans"; font.weight: Font.DemiBold; font.pixelSize: 12 }
                            Label { textFormat: Text.PlainText; text: "Three drafts are ready, and one invitation waits for your answer."; font.family: "Albert Sans"; font.weight: Font.DemiBold; font.pixelSize: 19 }
                            Button { text: "Go through them"; font.family: "Albert Sans"; font.weight: Font.DemiBold; font.pixelSize: 17 }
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
                                    Label { textFormat: Text.PlainText; text: "A goal of the person's " + index; font.family: "Albert Sans"; font.weight: Font.DemiBold; font.pixelSize: index === 0 ? 28 : index === 1 ? 22 : 16 }
                                    Row {
                                        spacing: 6
                                        Rectangle { width: 6; height: 6; radius: 3; color: "#c98a3a"; anchors.verticalCenter: parent.verticalCenter }
                                        Label { textFormat: Text.PlainText; text: "Needs you"; font.family: "Albert Sans"; font.weight: Font.DemiBold; font.pixelSize: 15 }
                                        Label { textFormat: Text.PlainText; text: "Due Friday"; color: "#77746c"; font.family: "Albert Sans"; font.weight: Font.Normal; font.pixelSize: 14 }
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
