# The FirstRun folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
    FirstRun/FirstRunWords.h
)
list(APPEND VADIZIRO_QML
    FirstRun/BreathingOrb.qml
    FirstRun/BrowserWaitingView.qml
    FirstRun/FirstGreetingCard.qml
    FirstRun/GreetingChoiceContent.qml
    FirstRun/FirstRunBody.qml
    FirstRun/FirstRunFrame.qml
    FirstRun/FirstRunScreen.qml
    FirstRun/FirstRunTitle.qml
    FirstRun/IntroStep.qml
    FirstRun/ProgressSweep.qml
    FirstRun/SettingUpStep.qml
    FirstRun/StopStep.qml
    FirstRun/WelcomeStep.qml
)
