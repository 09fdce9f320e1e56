import QtQuick
import VadiziRO

// A symbol of the theme's table drawn in a theme colour; decoration unless a
// caller gives it a name.
Image {
    property string symbol
    property color color: Calm.ink
    property real size: 17 * Calm.textScale
    objectName: "calmIcon"
    width: size
    height: size
    sourceSize.width: Math.max(1, Math.round(size))
    sourceSize.height: Math.max(1, Math.round(size))
    source: symbol.length > 0 ? Calm.icon(symbol, color) : ""
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.ignored: true
}
