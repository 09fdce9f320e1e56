import QtQuick
import QtQuick.Controls.Basic

Row {
    spacing: 6

    StatusDot {}
    StatusWord {}
    DueLabel {}
}
