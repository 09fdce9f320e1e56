#pragma once
#include "voice/AudioCapture.h"

#include <QByteArray>

class QAudioDevice;
class QAudioSource;

// The computer's microphone as a capture, asked for 16 kHz mono 16-bit sound
// (or the device's own format when it cannot give that; the recogniser's
// converter takes any).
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
    static AudioOpening open(const QAudioDevice &device);
    Microphone(QAudioSource *source, PcmFormat format);
    void stateChanged();

    QAudioSource *m_source;
};
