/*
 * Runs the recogniser on a thread of its own and reports back through signals on the engine's
 * thread. Decoder and converter live in Work, which the jobs queued by post() use one after
 * another. A dictation is known by its ticket: m_live holds the one the callers want, work.ticket
 * the one the decoder is set up for, and 0 means none. A job whose ticket no longer fits does
 * nothing.
 */
#include "voice/SpeechEngine.h"

#include "voice/Microphone.h"
#include "voice/PcmConverter.h"
#include "voice/SpeechDecoder.h"

#include <QThread>

struct SpeechEngine::Work
{
    SpeechDecoder decoder;
    PcmConverter converter;
    quint64 ticket = 0;
};

SpeechEngine::SpeechEngine(QObject *parent)
    : QObject(parent), m_work(std::make_shared<Work>()), m_folder(SpeechDecoder::systemModelFolder()),
      m_opener([] { return Microphone::open(); })
{ }

SpeechEngine::~SpeechEngine()
{
    // Waiting begin and feed jobs now return early. The wait is needed because jobs use `this`;
    // after it the context's thread has ended and the context can be deleted here.
    m_live = 0;
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
        delete m_context;
    }
}

void SpeechEngine::setAudioOpener(AudioOpener opener)
{
    m_opener = opener ? std::move(opener) : AudioOpener([] { return Microphone::open(); });
}

bool SpeechEngine::available() const
{
    return SpeechDecoder::built() && SpeechDecoder::hasModel(m_folder);
}

void SpeechEngine::post(std::function<void(Work &)> job)
{
    if (!m_thread) {
        m_thread = new QThread(this);
        m_thread->setObjectName(QStringLiteral("speech"));
        // Has no parent, since an object with a parent cannot move to another thread.
        m_context = new QObject;
        m_context->moveToThread(m_thread);
        m_thread->start();
    }
    QMetaObject::invokeMethod(
        m_context, [work = m_work, job = std::move(job)] { job(*work); }, Qt::QueuedConnection);
}

void SpeechEngine::report(std::function<void()> signal)
{
    // Runs on the window's thread; dropped with the engine.
    QMetaObject::invokeMethod(this, std::move(signal), Qt::QueuedConnection);
}

quint64 SpeechEngine::begin(PcmFormat format)
{
    const quint64 before = m_live.load();
    const quint64 ticket = ++m_next;
    m_live = ticket;
    const QString folder = m_folder;
    post([this, ticket, format, folder](Work &work) {
        // A newer begin() or a cancel() may have come while this waited; the slow model load is
        // then spared.
        if (m_live.load() != ticket)
            return;
        if (!work.decoder.load(folder)) {
            report([this, ticket] { Q_EMIT failed(ticket); });
            return;
        }
        work.decoder.begin();
        work.converter = PcmConverter(format);
        // Set only after a successful load, so sound queued behind a failed one is dropped.
        work.ticket = ticket;
        report([this, ticket] { Q_EMIT ready(ticket); });
    });
    // Told last, when the new ticket is already live: a listener that cancels the old one does not
    // touch the new.
    if (before)
        Q_EMIT taken(before);
    return ticket;
}

void SpeechEngine::feed(quint64 ticket, const QByteArray &bytes)
{
    if (bytes.isEmpty() || m_live.load() != ticket)
        return;
    post([this, ticket, bytes](Work &work) {
        // Checked again, as the ticket may have ended while the job was queued.
        if (work.ticket != ticket || m_live.load() != ticket)
            return;
        const SpeechDecoder::Step step = work.decoder.process(work.converter.convert(bytes));
        if (!step.ok) {
            // Drops the sound still queued, so the failure is reported once.
            work.ticket = 0;
            work.decoder.cancel();
            report([this, ticket] { Q_EMIT failed(ticket); });
            return;
        }
        const QString text = work.decoder.text();
        if (!text.isEmpty() && (step.changed || step.settled))
            report([this, ticket, text, settled = step.settled] { Q_EMIT heard(ticket, text, settled, false); });
    });
}

void SpeechEngine::endAudio(quint64 ticket)
{
    if (m_live.load() != ticket)
        return;
    // Queued behind the sound already fed, so that is decoded before the text is settled.
    post([this, ticket](Work &work) {
        if (work.ticket != ticket)
            return;
        work.ticket = 0;
        const SpeechDecoder::Step step = work.decoder.finish();
        if (!step.ok) {
            report([this, ticket] { Q_EMIT failed(ticket); });
            return;
        }
        // Sent even when the text is empty, unlike in feed(), so the listener learns that the
        // dictation is over.
        report([this, ticket, text = work.decoder.text()] { Q_EMIT heard(ticket, text, true, true); });
    });
}

void SpeechEngine::cancel(quint64 ticket)
{
    quint64 expected = ticket;
    // Swaps only if this ticket is still live, so a late cancel cannot end a newer dictation.
    if (!m_live.compare_exchange_strong(expected, 0))
        return;
    post([ticket](Work &work) {
        if (work.ticket != ticket)
            return;
        work.ticket = 0;
        work.decoder.cancel();
    });
}
