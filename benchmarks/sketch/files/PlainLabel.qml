import QtQuick
import QtQuick.Controls.Basic

// The one text of the sketch: plain, as the app's own texts are.
Label {
    textFormat: Text.PlainText
}
