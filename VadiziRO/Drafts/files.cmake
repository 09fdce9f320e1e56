# The Drafts folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
    Drafts/DraftCardData.h
    Drafts/DraftsTypes.h
    Drafts/DraftsWords.h
)
list(APPEND VADIZIRO_QML
    Drafts/ApprovalCard.qml
    Drafts/CancelConfirm.qml
    Drafts/CancelReasonStrip.qml
    Drafts/CountdownRing.qml
    Drafts/DecisionRow.qml
    Drafts/DraftBodyText.qml
    Drafts/DraftButton.qml
    Drafts/DraftConnectionNote.qml
    Drafts/DraftDetails.qml
    Drafts/DraftEditor.qml
    Drafts/DraftEyebrow.qml
    Drafts/DraftField.qml
    Drafts/DraftHeaderRows.qml
    Drafts/DraftKindLine.qml
    Drafts/DraftLeadText.qml
    Drafts/DraftPlainButton.qml
    Drafts/DraftSheet.qml
    Drafts/DraftSheetColumn.qml
    Drafts/DraftSpinner.qml
    Drafts/DraftsPage.qml
    Drafts/ReadApproveSheet.qml
    Drafts/SendHairline.qml
    Drafts/SendingDots.qml
    Drafts/StaleTodayRow.qml
    Drafts/UndoBar.qml
    Drafts/WaitingSheet.qml
)
