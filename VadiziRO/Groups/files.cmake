# The Groups folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
)
list(APPEND VADIZIRO_QML
    Groups/CalmTextField.qml
)
