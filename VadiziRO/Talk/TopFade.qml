import QtQuick
import VadiziRO

// The top edge of a scrolling list fades into the page: 34 points from the
// ground colour to clear, laid over the list. It takes no clicks.
Rectangle {
    objectName: "topFade"
    height: 34
    Accessible.ignored: true
    gradient: Gradient {
        GradientStop { position: 0; color: Calm.ground }
        GradientStop { position: 1; color: Qt.rgba(Calm.ground.r, Calm.ground.g, Calm.ground.b, 0) }
    }
}
