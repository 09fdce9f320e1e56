pragma ComponentBehavior: Bound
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
    readonly property string title: LearningWords.howYourAssistantIsProtected
    // The promises whose tests are shown.
    property var openTests: []
    signal done()
    anchors.fill: parent

    Component.onCompleted: {
        area.beginTrustPage()
        area.loadTrust()
    }

    LearningFrame {
        anchors.fill: parent
        title: page.title
        showDone: page.standalone
        onDone: page.done()

        LearningLine {
            objectName: "trustIntro"
            text: LearningWords.trustIntro
            font: Calm.subhead
            color: Calm.slate
        }
        LearningSpinner {
            visible: page.area.trustState === LearningArea.Showing.Loading
        }
        LearningCard {
            objectName: "trustOff"
            visible: page.area.trustState === LearningArea.Showing.Off
            LearningLine { text: LearningWords.trustOff }
        }
        Column {
            objectName: "trustContent"
            visible: page.area.trustState === LearningArea.Showing.Content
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
                SectionLabel { text: LearningWords.watchingAllTheTime; topPadding: 0 }
                LearningLine { text: LearningWords.theWatchdog; font: Calm.bodyStrong }
                LearningLine {
                    objectName: "trustWatchdog"
                    text: page.lines.watchdog || ""
                    font: Calm.footnote
                    color: Calm.slate
                }
                LearningLine { text: LearningWords.codeMatch; font: Calm.bodyStrong }
                LearningLine {
                    objectName: "trustParity"
                    text: page.lines.parity || ""
                    font: Calm.footnote
                    color: Calm.slate
                }
                LearningLine { text: LearningWords.behaviorTests; font: Calm.bodyStrong }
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
                SectionLabel { text: LearningWords.promisesKeptLastMonth; topPadding: 0 }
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
                SectionLabel { text: LearningWords.yourActivityRecord; topPadding: 0 }
                LearningLine {
                    objectName: "trustRecordText"
                    text: page.lines.record || ""
                }
                Row {
                    spacing: 10
                    CalmButton {
                        objectName: "saveRecord30"
                        kind: Buttons.Kind.Secondary
                        text: page.area.trustBusy ? LearningWords.preparing : LearningWords.saveTheLast30Days
                        enabled: recordCard.canSave
                        onClicked: page.area.fetchTrustFile(30)
                    }
                    CalmButton {
                        objectName: "saveRecord90"
                        kind: Buttons.Kind.Quiet
                        text: LearningWords.last90Days
                        enabled: recordCard.canSave
                        onClicked: page.area.fetchTrustFile(90)
                    }
                }
                LearningLine {
                    objectName: "trustFingerprint"
                    visible: page.lines.isSigned
                    text: page.lines.fingerprint || ""
                    font: Calm.footnote
                    color: Calm.slate
                }
                CalmButton {
                    objectName: "saveTrustKey"
                    visible: page.lines.isSigned
                    kind: Buttons.Kind.Quiet
                    leftPadding: 0
                    text: LearningWords.saveThePublicKey
                    enabled: recordCard.canSave
                    onClicked: page.area.fetchTrustFile(0)
                }
                // How the last download or save went, where the person pressed.
                LearningLine {
                    objectName: "trustNote"
                    visible: text.length > 0
                    text: page.area.trustNote
                    font: Calm.footnote
                    color: Calm.slate
                }
            }
            LearningCard {
                objectName: "trustNotYet"
                SectionLabel { text: LearningWords.notInPlaceYet; topPadding: 0 }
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
    }
}
