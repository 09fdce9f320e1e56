import QtQuick
import QtQuick.Controls.Basic

SmallLabel {
    text: "Due Friday"
    color: "#77746c"
}
