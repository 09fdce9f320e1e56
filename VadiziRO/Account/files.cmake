# The Account folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
    Account/AccountTypes.h
    Account/AccountWords.h
)
list(APPEND VADIZIRO_QML
    Account/AccountCard.qml
    Account/AccountConfirm.qml
    Account/AccountField.qml
    Account/AccountPage.qml
    Account/AccountRowCard.qml
    Account/AccountSheet.qml
    Account/AccountSheetSlot.qml
    Account/AccountStatusBlock.qml
    Account/ChoiceRow.qml
    Account/ComingSoonRow.qml
    Account/ConnectAppsPage.qml
    Account/ConnectTile.qml
    Account/ConnectedAppsStrip.qml
    Account/DeleteAccountSheet.qml
    Account/DeviceRow.qml
    Account/DisplaySection.qml
    Account/JustForYouSection.qml
    Account/OneJobSection.qml
    Account/UpdateChip.qml
)
