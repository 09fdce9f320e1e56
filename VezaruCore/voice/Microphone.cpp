#include "voice/Microphone.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

#include <optional>

namespace {
std::optional<PcmFormat> pcmOf(const QAudioFormat &format)
{
    PcmFormat pcm;
    pcm.sampleRate = format.sampleRate();
    pcm.channels = format.channelCount();
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8:
        pcm.sample = PcmFormat::Sample::UInt8;
        break;
    case QAudioFormat::Int16:
        pcm.sample = PcmFormat::Sample::Int16;
        break;
    case QAudioFormat::Int32:
        pcm.sample = PcmFormat::Sample::Int32;
        break;
    case QAudioFormat::Float:
        pcm.sample = PcmFormat::Sample::Float;
        break;
    default:
        return std::nullopt;
    }
    if (!pcm.isValid())
        return std::nullopt;
    return pcm;
}
} // namespace

AudioOpening Microphone::open()
{
    return open(QMediaDevices::defaultAudioInput());
}

AudioOpening Microphone::open(const QByteArray &id)
{
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    for (const QAudioDevice &device : inputs) {
        if (device.id() == id)
            return open(device);
    }
    return {.capture = nullptr, .failure = AudioFailure::NoDevice};
}

AudioOpening Microphone::open(const QAudioDevice &device)
{
    if (device.isNull())
        return {.capture = nullptr, .failure = AudioFailure::NoDevice};
    QAudioFormat wanted;
    wanted.setSampleRate(16000);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Int16);
    const QAudioFormat format = device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
    const std::optional<PcmFormat> pcm = pcmOf(format);
    if (!pcm)
        return {.capture = nullptr, .failure = AudioFailure::CannotStart};
    auto *source = new QAudioSource(device, format);
    std::unique_ptr<Microphone> mic(new Microphone(source, *pcm));
    QIODevice *stream = source->start();
    if (!stream || source->error() != QAudio::NoError)
        return {.capture = nullptr, .failure = AudioFailure::CannotStart};
    mic->setDevice(stream);
    return {.capture = std::move(mic)};
}

Microphone::Microphone(QAudioSource *source, PcmFormat format) : AudioCapture(nullptr, format), m_source(source)
{
    source->setParent(this);
    connect(source, &QAudioSource::stateChanged, this, &Microphone::stateChanged);
}

Microphone::~Microphone()
{
    close();
}

void Microphone::close()
{
    disconnect(m_source, nullptr, this, nullptr);
    m_source->stop();
}

void Microphone::stateChanged()
{
    if (m_source->error() != QAudio::NoError)
        Q_EMIT failed();
}
