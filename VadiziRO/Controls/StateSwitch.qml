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
    readonly property int phase: StateTexts.phase(store !== null, store ? store.stateKind : 0)
    spacing: 10
    width: parent ? parent.width : 400

    CalmCard {
        objectName: "stateLoading"
        visible: root.phase === StateTexts.Phase.None || root.phase === StateTexts.Phase.Loading
        width: root.width
        SkeletonLines {
            lines: 3
            label: StateTexts.loading(root.what)
            width: parent.width
        }
    }
    NoteCard {
        objectName: "stateFailed"
        visible: root.phase === StateTexts.Phase.Failed
        width: root.width
        text: root.phase === StateTexts.Phase.Failed ? StateTexts.failed(root.what, root.store.stateMessage) : ""
        action: StateTexts.tryAgain
        onActed: root.retry()
    }
    NoteCard {
        objectName: "stateAbsent"
        visible: root.phase === StateTexts.Phase.Absent
        width: root.width
        text: root.absentText
    }
    RefreshNote {
        objectName: "stateStale"
        visible: root.phase === StateTexts.Phase.Stale
        width: root.width
        asOf: root.phase === StateTexts.Phase.Stale ? root.store.staleAsOf : new Date(0)
        onRetry: root.retry()
    }
    CheckingNote {
        objectName: "stateChecking"
        visible: root.phase === StateTexts.Phase.Content && hasDate && shown
        asOf: root.phase === StateTexts.Phase.Content && !root.store.confirmed ? root.store.lastSuccess : null
    }
    Loader {
        objectName: "stateContent"
        width: root.width
        active: (root.phase === StateTexts.Phase.Content || root.phase === StateTexts.Phase.Stale) && root.store.hasValue
        sourceComponent: root.content
    }
}
