#include "voice/VoiceInput.h"

#include "voice/AudioCapture.h"
#include "voice/SpeechEngine.h"

const QString VoiceInput::unavailableText = QStringLiteral("Voice is not available right now. Type instead.");
const QString VoiceInput::noMicrophoneText = QStringLiteral("No microphone is available.");
const QString VoiceInput::cannotStartText = QStringLiteral("Could not start listening. Type instead.");

VoiceInput::VoiceInput(SpeechEngine *engine, QObject *parent) : QObject(parent)
{
    setEngine(engine);
}

void VoiceInput::setEngine(SpeechEngine *engine)
{
    if (engine == m_engine)
        return;
    stop();
    if (m_engine)
        disconnect(m_engine, nullptr, this, nullptr);
    m_engine = engine;
    if (!engine)
        return;
    connect(engine, &SpeechEngine::ready, this, &VoiceInput::engineReady);
    connect(engine, &SpeechEngine::failed, this, &VoiceInput::engineFailed);
    connect(engine, &SpeechEngine::heard, this, &VoiceInput::engineHeard);
    connect(engine, &SpeechEngine::taken, this, &VoiceInput::engineTaken);
}

VoiceInput::~VoiceInput()
{
    // Nothing is signalled to a caller that is going away with it.
    blockSignals(true);
    stop();
}

void VoiceInput::toggle()
{
    if (isActive())
        stop();
    else
        start();
}

void VoiceInput::start()
{
    if (m_state != State::Idle)
        return;
    setError({});
    if (!m_engine || !m_engine->available()) {
        setError(unavailableText);
        return;
    }
    AudioOpening opening = m_engine->openAudio();
    if (!opening.capture || !opening.capture->device()) {
        setError(opening.failure == AudioFailure::NoDevice ? noMicrophoneText : cannotStartText);
        return;
    }
    AudioCapture *capture = opening.capture.release();
    capture->setParent(this);
    m_capture = capture;
    m_heardAny = false;
    m_ticket = m_engine->begin(capture->format());
    QIODevice *device = capture->device();
    connect(device, &QIODevice::readyRead, this, &VoiceInput::pump);
    connect(device, &QIODevice::readChannelFinished, this, &VoiceInput::audioEnded);
    connect(capture, &AudioCapture::failed, this, &VoiceInput::audioFailed);
    setState(State::Starting);
    // Sound already waiting goes at once. Only the stream's own end ends the
    // sound: Qt's PulseAudio stream calls itself random-access and at its end
    // while it waits for more.
    pump();
}

void VoiceInput::stop()
{
    if (m_state == State::Idle)
        return;
    const quint64 ticket = m_ticket;
    m_ticket = 0;
    m_past.append(ticket);
    if (m_past.size() > 8)
        m_past.removeFirst();
    if (AudioCapture *capture = m_capture.data()) {
        m_capture = nullptr;
        if (QIODevice *device = capture->device())
            disconnect(device, nullptr, this, nullptr);
        disconnect(capture, nullptr, this, nullptr);
        capture->close();
        // It may be inside one of its own signals now.
        capture->deleteLater();
    }
    if (m_engine)
        m_engine->cancel(ticket);
    setState(State::Idle);
}

void VoiceInput::pump()
{
    if (!m_capture || !m_engine)
        return;
    QIODevice *device = m_capture->device();
    if (!device)
        return;
    // Read until a read gives nothing: Qt's PulseAudio stream counts no bytes
    // as available even when it has them.
    for (;;) {
        const QByteArray bytes = device->read(64 * 1024);
        if (bytes.isEmpty())
            break;
        m_engine->feed(m_ticket, bytes);
    }
}

void VoiceInput::audioEnded()
{
    if (!m_capture)
        return;
    pump();
    if (m_engine)
        m_engine->endAudio(m_ticket);
    // The last words come with the engine's `last` result, which stops.
    if (QIODevice *device = m_capture->device())
        disconnect(device, nullptr, this, nullptr);
}

void VoiceInput::audioFailed()
{
    const bool nothingYet = !m_heardAny;
    stop();
    if (nothingYet)
        setError(cannotStartText);
}

bool VoiceInput::isStale(quint64 ticket)
{
    if (m_ticket && ticket == m_ticket)
        return false;
    // Other composers' dictations share the engine; only this object's count.
    if (m_past.contains(ticket))
        ++m_droppedLate;
    return true;
}

void VoiceInput::engineReady(quint64 ticket)
{
    if (m_ticket && ticket == m_ticket && m_state == State::Starting)
        setState(State::Recording);
}

void VoiceInput::engineFailed(quint64 ticket)
{
    if (!m_ticket || ticket != m_ticket)
        return;
    const bool starting = m_state == State::Starting;
    stop();
    // A model that will not load is voice not being available; a recogniser
    // that breaks while listening ends the dictation with the words so far.
    if (starting)
        setError(unavailableText);
}

void VoiceInput::engineHeard(quint64 ticket, const QString &text, bool settled, bool last)
{
    if (isStale(ticket))
        return;
    if (!text.isEmpty()) {
        m_heardAny = true;
        Q_EMIT heard(text, settled);
    }
    if (last)
        stop();
}

void VoiceInput::engineTaken(quint64 ticket)
{
    if (m_ticket && ticket == m_ticket)
        stop();
}

void VoiceInput::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void VoiceInput::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}
