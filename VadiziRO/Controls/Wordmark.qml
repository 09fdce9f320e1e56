import QtQuick
import VadiziRO

// The orb and the product name; one accessible element named "Vezaru".
Row {
    objectName: "wordmark"
    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: AppInfo.title
    OrbMark {
        size: 20
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        objectName: "wordmarkText"
        text: AppInfo.title
        textFormat: Text.PlainText
        font: Calm.fontUpTo(Calm.Semibold, Calm.Headline, 16, Calm.XXXLarge, Calm.textScale)
        color: Calm.ink
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true
    }
}
