import QtQuick
import VadiziRO

// Shows a store's state: a loading card, a failure card with "Try again", a
// stale note above the held value, an absent note, or the caller's content
// (`content`, given `value`-less: it reads the store itself) with a checking note.
Column {
    id: root
    objectName: "stateSwitch"
    property ResourceStore store: null
    property string what
    property string absentText
    property Component content: null
    // "Try again" refreshes the store.
    function retry() { StateTexts.retry(root.store) }
    readonly property string phase: StateTexts.phase(store !== null, store ? store.stateKind : 0)
    spacing: 10
    width: parent ? parent.width : 400

    CalmCard {
        objectName: "stateLoading"
        visible: root.phase === "none" || root.phase === "loading"
        width: root.width
        SkeletonLines {
            lines: 3
            label: StateTexts.loading(root.what)
            width: parent.width
        }
    }
    NoteCard {
        objectName: "stateFailed"
        visible: root.phase === "failed"
        width: root.width
        text: root.phase === "failed" ? StateTexts.failed(root.what, root.store.stateMessage) : ""
        action: StateTexts.tryAgain
        onActed: root.retry()
    }
    NoteCard {
        objectName: "stateAbsent"
        visible: root.phase === "absent"
        width: root.width
        text: root.absentText
    }
    RefreshNote {
        objectName: "stateStale"
        visible: root.phase === "stale"
        width: root.width
        asOf: root.phase === "stale" ? root.store.staleAsOf : new Date(0)
        onRetry: root.retry()
    }
    CheckingNote {
        objectName: "stateChecking"
        visible: root.phase === "content" && hasDate && shown
        asOf: root.phase === "content" && !root.store.confirmed ? root.store.lastSuccess : null
    }
    Loader {
        objectName: "stateContent"
        width: root.width
        active: (root.phase === "content" || root.phase === "stale") && root.store.hasValue
        sourceComponent: root.content
    }
}
