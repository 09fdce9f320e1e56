#pragma once
#include <QFunctionPointer>

// The voice module holds what only a dictation needs: the microphone's sound
// library and the recogniser with its maths libraries. It is loaded on the
// first dictation, not at start, so a start does not map any of them.
namespace VoiceLibrary {
// The module's entries, loaded once from any thread; null when the module
// cannot be found or loaded.
QFunctionPointer openMicrophone();
QFunctionPointer sphinxCalls();
} // namespace VoiceLibrary
