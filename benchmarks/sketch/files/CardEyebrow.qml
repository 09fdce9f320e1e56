import QtQuick
import QtQuick.Controls.Basic

MutedLabel {
    text: "From your assistant"
}
