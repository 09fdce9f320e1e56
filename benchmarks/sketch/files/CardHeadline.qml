import QtQuick
import QtQuick.Controls.Basic

PlainLabel {
    text: "Three drafts are ready, and one invitation waits for your answer."
    font.pixelSize: 17
}
