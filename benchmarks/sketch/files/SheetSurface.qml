import QtQuick
import QtQuick.Controls.Basic

CardSurface {
    property alias title: heading.text
    default property alias content: body.data
    width: 560
    height: body.implicitHeight + 96

    TitleText { id: heading; x: 24; y: 20 }
    Column { id: body; x: 24; y: 64; width: parent.width - 48; spacing: 10 }
}
