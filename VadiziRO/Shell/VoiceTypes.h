#pragma once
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
