/*
 * Finds an input by id or takes the default one, starts it and hands it back running, or tells
 * which failure stopped it. The sample format is settled before the source is built, so the stream
 * and the PcmFormat given with it describe the same sound. The stream device belongs to the
 * QAudioSource, so it is good only while the AudioInput lives.
 */
#include "voice/AudioInput.h"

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
    // PcmConverter takes an invalid format for 16 kHz mono 16-bit, so a zero rate or channel count
    // has to end here.
    if (!pcm.isValid())
        return std::nullopt;
    return pcm;
}
} // namespace

MicrophoneOpening AudioInput::open(const QByteArray *id)
{
    if (!id)
        return open(QMediaDevices::defaultAudioInput());
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    for (const QAudioDevice &device : inputs) {
        if (device.id() == *id)
            return open(device);
    }
    // An id that is no longer listed fails; the default input does not step in for it.
    return {.source = nullptr, .failure = AudioFailure::NoDevice};
}

MicrophoneOpening AudioInput::open(const QAudioDevice &device)
{
    if (device.isNull())
        return {.source = nullptr, .failure = AudioFailure::NoDevice};
    QAudioFormat wanted;
    wanted.setSampleRate(16000);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Int16);
    const QAudioFormat format = device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
    const std::optional<PcmFormat> pcm = pcmOf(format);
    if (!pcm)
        return {.source = nullptr, .failure = AudioFailure::CannotStart};
    std::unique_ptr<AudioInput> input(new AudioInput(new QAudioSource(device, format), *pcm));
    input->m_stream = input->m_source->start();
    // The half-opened input goes with this return, and its destructor stops the source.
    if (!input->m_stream || input->m_source->error() != QAudio::NoError)
        return {.source = nullptr, .failure = AudioFailure::CannotStart};
    return {.source = std::move(input)};
}

AudioInput::AudioInput(QAudioSource *source, PcmFormat format) : m_source(source), m_format(format) { }

AudioInput::~AudioInput()
{
    stop();
}

void AudioInput::onBroken(std::function<void()> broken)
{
    // One callback at a time: a second call replaces the first.
    QObject::disconnect(m_watch);
    QAudioSource *source = m_source.get();
    // Ordinary changes such as idle or stopped also arrive here, so the error decides whether the
    // input broke.
    m_watch = QObject::connect(source, &QAudioSource::stateChanged, source, [source, broken = std::move(broken)] {
        if (source->error() != QAudio::NoError)
            broken();
    });
}

void AudioInput::stop()
{
    // Disconnected first, so the state change that stopping causes cannot reach the callback.
    QObject::disconnect(m_watch);
    m_source->stop();
}
