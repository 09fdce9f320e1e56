import QtQuick
import QtQuick.Controls.Basic

CardSurface {
    width: 800
    height: 150

    ChiefCardBody {}
}
