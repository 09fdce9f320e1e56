#pragma once
#include "voice/MicrophoneSource.h"

#include <QMetaObject>

#include <memory>

class QAudioDevice;
class QAudioSource;

// A microphone of Qt Multimedia, asked for 16 kHz mono 16-bit sound (or the
// device's own format when it cannot give that; the recogniser's converter
// takes any). Built into the voice module only.
class AudioInput : public MicrophoneSource
{
public:
    // The system's default input when `id` is null; no device when there is none.
    static MicrophoneOpening open(const QByteArray *id);

    ~AudioInput() override;
    QIODevice *stream() const override { return m_stream; }
    PcmFormat format() const override { return m_format; }
    void onBroken(std::function<void()> broken) override;
    void stop() override;

private:
    static MicrophoneOpening open(const QAudioDevice &device);
    AudioInput(QAudioSource *source, PcmFormat format);

    std::unique_ptr<QAudioSource> m_source;
    PcmFormat m_format;
    QIODevice *m_stream = nullptr;
    QMetaObject::Connection m_watch;
};
