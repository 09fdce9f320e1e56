#pragma once
#include "voice/AudioCapture.h"

#include <QByteArray>

#include <memory>

class MicrophoneSource;

// The computer's microphone as a capture, asked for 16 kHz mono 16-bit sound
// (or the device's own format when it cannot give that; the recogniser's
// converter takes any). The input itself comes from the voice module, loaded
// on the first open.
class Microphone : public AudioCapture
{
    Q_OBJECT

public:
    // The system's default input; no device when there is none.
    static AudioOpening open();
    // The input of that id; none with it gives AudioFailure::NoDevice.
    static AudioOpening open(const QByteArray &id);

    ~Microphone() override;
    void close() override;

private:
    static AudioOpening open(const QByteArray *id);
    explicit Microphone(std::unique_ptr<MicrophoneSource> source);

    std::unique_ptr<MicrophoneSource> m_source;
};
