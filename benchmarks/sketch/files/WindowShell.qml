import QtQuick
import QtQuick.Controls.Basic

Row {
    Sidebar {}
    MainArea {}
}
