#pragma once
#include "voice/SpeechEngine.h"
#include "voice/VoiceInput.h"

#include <QtQml/qqmlregistration.h>

// Each composer's area object owns its dictation and hands it out as `voice`.
struct VoiceInputForeign
{
    Q_GADGET
    QML_FOREIGN(VoiceInput)
    QML_NAMED_ELEMENT(VoiceInput)
    QML_UNCREATABLE("Read the voice of the composer's area object.")
};

// The one recogniser, handed to the views that dictate: AppModel.speech.
struct SpeechEngineForeign
{
    Q_GADGET
    QML_FOREIGN(SpeechEngine)
    QML_NAMED_ELEMENT(SpeechEngine)
    QML_UNCREATABLE("Read AppModel.speech.")
};
