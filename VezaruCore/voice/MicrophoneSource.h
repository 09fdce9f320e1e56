#pragma once
#include "voice/AudioCapture.h"
#include "voice/PcmFormat.h"

#include <QByteArray>

#include <functional>
#include <memory>

class QIODevice;

// A started input of the system's sound server. The voice module makes it:
// only the module links the sound library, so a start does not map it.
class MicrophoneSource
{
public:
    virtual ~MicrophoneSource() = default;
    virtual QIODevice *stream() const = 0;
    virtual PcmFormat format() const = 0;
    // Called on the input's thread when the input breaks.
    virtual void onBroken(std::function<void()> broken) = 0;
    virtual void stop() = 0;
};

struct MicrophoneOpening
{
    std::unique_ptr<MicrophoneSource> source;
    AudioFailure failure = AudioFailure::None;
};

// The module's entry: the input of that id, or the default input without one.
using OpenMicrophoneSource = void (*)(const QByteArray *id, MicrophoneOpening *opening);
