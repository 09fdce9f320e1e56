import QtQuick
import QtQuick.Controls.Basic

Row {
    spacing: 6

    BackButton {}
    SearchButton {}
    NewButton {}
    MenuButton {}
}
