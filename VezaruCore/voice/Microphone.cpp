/*
 * Wraps the voice module's started input as an AudioCapture, passing on its stream, format and
 * failures.
 */
#include "voice/Microphone.h"

#include "voice/MicrophoneSource.h"
#include "voice/VoiceLibrary.h"

AudioOpening Microphone::open()
{
    return open(nullptr);
}

AudioOpening Microphone::open(const QByteArray &id)
{
    return open(&id);
}

AudioOpening Microphone::open(const QByteArray *id)
{
    const auto openSource = reinterpret_cast<OpenMicrophoneSource>(VoiceLibrary::openMicrophone());
    if (!openSource)
        return {.capture = nullptr, .failure = AudioFailure::CannotStart};
    MicrophoneOpening opening;
    openSource(id, &opening);
    if (!opening.source)
        return {.capture = nullptr, .failure = opening.failure};
    return {.capture = std::unique_ptr<Microphone>(new Microphone(std::move(opening.source)))};
}

// The base class is built before m_source, so stream() and format() are read while `source` still
// holds the input.
Microphone::Microphone(std::unique_ptr<MicrophoneSource> source)
    : AudioCapture(source->stream(), source->format()), m_source(std::move(source))
{
    m_source->onBroken([this] { Q_EMIT failed(); });
}

Microphone::~Microphone()
{
    // In a destructor this runs Microphone's own close(), while m_source still exists.
    close();
}

void Microphone::close()
{
    m_source->stop();
}
