import QtQuick
import QtQuick.Controls.Basic

PlainLabel {
    Accessible.ignored: true
}
