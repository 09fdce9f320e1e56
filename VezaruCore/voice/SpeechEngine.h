#pragma once
#include "voice/AudioCapture.h"
#include "voice/PcmFormat.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

// The one recogniser of the process, on a thread of its own so that the
// window never waits for it, and where dictations get their sound (the
// microphone unless a test hands in another source). One dictation at a
// time: a new one takes the recogniser from the one before, which hears
// `taken`. Every dictation has a ticket; results carry it, so a result of a
// dictation that was stopped or taken can be told apart and dropped.
class SpeechEngine : public QObject
{
    Q_OBJECT

public:
    using AudioOpener = std::function<AudioOpening()>;

    explicit SpeechEngine(QObject *parent = nullptr);
    // Waits for the recogniser's thread to end (at most one step of work).
    ~SpeechEngine() override;

    QString modelFolder() const { return m_folder; }
    void setModelFolder(const QString &folder) { m_folder = folder; }
    void setAudioOpener(AudioOpener opener);
    AudioOpening openAudio() const { return m_opener(); }
    // Built with a recogniser and its model is where it is looked for.
    bool available() const;

    // A new dictation with sound of that shape; the model loads on the
    // recogniser's thread (`ready` or `failed` follows).
    quint64 begin(PcmFormat format);
    void feed(quint64 ticket, const QByteArray &bytes);
    // No more sound comes: the last phrase is settled and `heard` says so with `last`.
    void endAudio(quint64 ticket);
    // Drops the dictation; nothing more of it is reported as current.
    void cancel(quint64 ticket);
    // The dictation now running; 0 when none.
    quint64 live() const { return m_live.load(); }

Q_SIGNALS:
    void ready(quint64 ticket);
    // The model did not load, or the recogniser broke while listening.
    void failed(quint64 ticket);
    // The whole transcription of that dictation so far; `settled` when no
    // phrase in it is still a guess, `last` when the sound has ended.
    void heard(quint64 ticket, const QString &text, bool settled, bool last);
    void taken(quint64 ticket);

private:
    struct Work;
    void post(std::function<void(Work &)> job);
    void report(std::function<void()> signal);

    QThread *m_thread = nullptr;
    QObject *m_context = nullptr; // lives on the thread; jobs run through it
    std::shared_ptr<Work> m_work; // touched only on the thread
    std::atomic<quint64> m_live{0};
    quint64 m_next = 0;
    QString m_folder;
    AudioOpener m_opener;
};
