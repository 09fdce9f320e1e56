import QtQuick
import VadiziRO

// The home page's note when the day could not be loaded, with "Try again".
// A file of its own so the page makes it only then.
NoteCard {
    objectName: "homeFailed"
    text: AppModel.home.failedText
    action: HomeWords.tryAgain
    onActed: AppModel.home.refreshAll()
}
