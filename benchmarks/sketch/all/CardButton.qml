import QtQuick
import QtQuick.Controls.Basic

CalmButton {
    text: "Go through them"
}
