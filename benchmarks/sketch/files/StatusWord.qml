import QtQuick
import QtQuick.Controls.Basic

SmallLabel {
    text: "Needs you"
}
