import QtQuick
import QtQuick.Controls.Basic

ScrollView {
    width: 828
    height: 700

    HomeColumn {}
}
