import QtQuick
import QtQuick.Controls.Basic

// A row of a list: what a sidebar row and a goal row share.
ItemDelegate {
    property int rowIndex
}
