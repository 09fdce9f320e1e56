# The Learning folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
    Learning/LearningTypes.h
    Learning/LearningWords.h
)
list(APPEND VADIZIRO_QML
    Learning/HeldNoteCard.qml
    Learning/LearnedNoteCard.qml
    Learning/LearnedPage.qml
    Learning/LearningCard.qml
    Learning/LearningFrame.qml
    Learning/LearningLine.qml
    Learning/LearningSpinner.qml
    Learning/NoteChangeCard.qml
    Learning/PromiseCard.qml
    Learning/ReceiptRow.qml
    Learning/RuleCard.qml
    Learning/RulesPage.qml
    Learning/RulesSection.qml
    Learning/SkillCard.qml
    Learning/SkillReviewRow.qml
    Learning/SkillRunRow.qml
    Learning/SkillVersionRow.qml
    Learning/TaughtSkillsPage.qml
    Learning/TrustPage.qml
)
