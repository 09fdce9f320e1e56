import QtQuick
import VadiziRO

// How the assistant is held to its promises: the last run of the pinned
// tests, one card per promise, the checks that watch it all the time, last
// month's outcome, the activity record to save, and what is not in place yet.
Item {
    id: page
    objectName: "trustPage"
    readonly property var area: AppModel.learning
    readonly property var lines: area.trustLines
    property bool standalone: true
    // The promises whose tests are shown.
    property var openTests: []
    signal done()
    anchors.fill: parent

    Component.onCompleted: {
        area.beginTrustPage()
        area.loadTrust()
    }

    Connections {
        target: page.area
        function onDownloaded(days, suggestedName) {
            picker.suggestedName = suggestedName
            picker.open()
        }
    }
    SavePlacePicker {
        id: picker
        objectName: "trustSavePicker"
        onChosen: file => page.area.saveFetched(file)
    }

    LearningFrame {
        anchors.fill: parent
        title: "How your assistant is protected"
        showDone: page.standalone
        onDone: page.done()

        LearningLine {
            objectName: "trustIntro"
            text: "Each promise below is tied to a named test, and those tests run on the live system every few hours. If one fails, this page says so."
            font: Calm.subhead
            color: Calm.slate
        }
        LearningSpinner {
            visible: page.area.trustState === "loading"
        }
        LearningCard {
            objectName: "trustOff"
            visible: page.area.trustState === "off"
            LearningLine { text: "This page is not switched on for your account yet, or it could not be read just now." }
        }
        Column {
            objectName: "trustContent"
            visible: page.area.trustState === "content"
            width: parent.width
            spacing: 14

            LearningCard {
                objectName: "trustHeader"
                LearningLine {
                    objectName: "trustChecked"
                    text: page.lines.checked || ""
                    font: Calm.bodyStrong
                }
            }
            Repeater {
                model: page.area.claims
                PromiseCard {
                    testsOpen: page.openTests.indexOf(claimId) >= 0
                    onToggleTests: id => {
                        const ids = page.openTests.slice()
                        const at = ids.indexOf(id)
                        if (at >= 0)
                            ids.splice(at, 1)
                        else
                            ids.push(id)
                        page.openTests = ids
                    }
                }
            }
            LearningCard {
                objectName: "trustWatchers"
                spacing: 8
                SectionLabel { text: "Watching all the time"; topPadding: 0 }
                LearningLine { text: "The watchdog"; font: Calm.bodyStrong }
                LearningLine {
                    objectName: "trustWatchdog"
                    text: page.lines.watchdog || ""
                    font: Calm.footnote
                    color: Calm.slate
                }
                LearningLine { text: "Code match"; font: Calm.bodyStrong }
                LearningLine {
                    objectName: "trustParity"
                    text: page.lines.parity || ""
                    font: Calm.footnote
                    color: Calm.slate
                }
                LearningLine { text: "Behavior tests"; font: Calm.bodyStrong }
                LearningLine {
                    objectName: "trustBench"
                    text: page.lines.bench || ""
                    font: Calm.footnote
                    color: Calm.slate
                }
                Repeater {
                    model: page.lines.failing || []
                    LearningLine {
                        required property string modelData
                        text: modelData
                        font: Calm.footnote
                        color: Calm.slate
                    }
                }
            }
            LearningCard {
                objectName: "trustOutcome"
                SectionLabel { text: "Promises kept last month"; topPadding: 0 }
                LearningLine {
                    visible: text.length > 0
                    text: page.lines.outcome || ""
                }
            }
            LearningCard {
                id: recordCard
                objectName: "trustRecord"
                spacing: 8
                readonly property bool canSave: !page.area.trustBusy && !AppModel.locked
                SectionLabel { text: "Your activity record"; topPadding: 0 }
                LearningLine {
                    objectName: "trustRecordText"
                    text: page.lines.record || ""
                }
                Row {
                    spacing: 10
                    CalmButton {
                        objectName: "saveRecord30"
                        kind: "secondary"
                        text: page.area.trustBusy ? "Preparing..." : "Save the last 30 days"
                        enabled: recordCard.canSave
                        onClicked: page.area.fetchTrustFile(30)
                    }
                    CalmButton {
                        objectName: "saveRecord90"
                        kind: "quiet"
                        text: "Last 90 days"
                        enabled: recordCard.canSave
                        onClicked: page.area.fetchTrustFile(90)
                    }
                }
                LearningLine {
                    objectName: "trustFingerprint"
                    visible: page.lines.signed === true
                    text: page.lines.fingerprint || ""
                    font: Calm.footnote
                    color: Calm.slate
                }
                CalmButton {
                    objectName: "saveTrustKey"
                    visible: page.lines.signed === true
                    kind: "quiet"
                    leftPadding: 0
                    text: "Save the public key"
                    enabled: recordCard.canSave
                    onClicked: page.area.fetchTrustFile(0)
                }
            }
            LearningCard {
                objectName: "trustNotYet"
                SectionLabel { text: "Not in place yet"; topPadding: 0 }
                Repeater {
                    model: page.lines.notYet || []
                    LearningLine {
                        required property string modelData
                        text: modelData
                        font: Calm.footnote
                        color: Calm.slate
                    }
                }
            }
        }
        LearningLine {
            objectName: "trustNote"
            visible: text.length > 0
            text: page.area.trustNote
            font: Calm.footnote
            color: Calm.slate
        }
    }
}
