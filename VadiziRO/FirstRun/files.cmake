# The FirstRun folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
)
list(APPEND VADIZIRO_QML
)
