import QtQuick
import QtQuick.Controls.Basic

SheetSurface {
    signal answered(bool quit)
    title: "Quit while sending?"
    MutedLabel { text: "A message is still on its way."; wrapMode: Text.Wrap; width: parent.width }
    Row {
        spacing: 8
        CalmButton { text: "Quit"; onClicked: answered(true) }
        CalmButton { text: "Wait"; onClicked: answered(false) }
    }
}
