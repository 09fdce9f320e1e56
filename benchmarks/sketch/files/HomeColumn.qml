import QtQuick
import QtQuick.Controls.Basic

Column {
    spacing: 12

    ChiefCard {}
    GoalList {}
}
