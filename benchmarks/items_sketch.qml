// The start benchmark's third yardstick: as many items as the app's home page
// makes at start (about 730), in plain Qt Quick items with no controls module:
// focusable rows with an accessible name, a fill, a dot and three texts each.
import QtQuick
import QtQuick.Window

Window {
    width: 1120
    height: 800
    visible: true

    Flow {
        anchors.fill: parent
        spacing: 4

        Repeater {
            model: 91
            delegate: Item {
                width: 270
                height: 40
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: "A goal with a longer name " + index

                Rectangle { anchors.fill: parent; radius: 6; color: "#f3f1ec" }
                Rectangle { x: 6; y: 16; width: 8; height: 8; radius: 4; color: "#5a8f6a" }
                Column {
                    x: 20
                    y: 2
                    Text { textFormat: Text.PlainText; text: "A goal with a longer name " + index; font.pixelSize: 13 }
                    Row {
                        spacing: 4
                        Text { textFormat: Text.PlainText; text: "Working on it"; font.pixelSize: 11 }
                        Text { textFormat: Text.PlainText; text: "Due Friday"; font.pixelSize: 11; color: "#77746c" }
                    }
                }
            }
        }
    }
}
