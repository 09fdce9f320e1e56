import QtQuick
import QtQuick.Controls.Basic

Column {
    spacing: 6
    TalkField { placeholder: "Talk to your assistant" }
    MutedLabel { text: "Your assistant answers in a moment"; font.pixelSize: 11 }
}
