import QtQuick
import QtQuick.Controls.Basic

Column {
    x: 20
    y: 16
    spacing: 8

    CardEyebrow {}
    CardHeadline {}
    CardButton {}
}
