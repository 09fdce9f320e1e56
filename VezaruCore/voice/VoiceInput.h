#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class AudioCapture;
class SpeechEngine;

// The dictation of one composer: listens, and hands the whole text heard so
// far to its caller as the person speaks; the caller decides where the words
// go. Starting while a dictation starts or runs does nothing; stopping drops
// whatever the recogniser still says about it, so words never come back into
// a composer that was sent and emptied. Leaving or destroying it stops it.
class VoiceInput : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    // Listening: the sound is going to the recogniser.
    Q_PROPERTY(bool recording READ isRecording NOTIFY stateChanged)
    // Starting or listening: what a microphone button shows and toggles on.
    Q_PROPERTY(bool active READ isActive NOTIFY stateChanged)
    // Why the last start failed; empty otherwise. The next start clears it.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    enum class State { Idle, Starting, Recording };
    Q_ENUM(State)

    static const QString unavailableText;
    static const QString noMicrophoneText;
    static const QString cannotStartText;

    explicit VoiceInput(SpeechEngine *engine, QObject *parent = nullptr);
    ~VoiceInput() override;
    // The engine handed after construction (a view QML makes); a running dictation stops.
    void setEngine(SpeechEngine *engine);

    State state() const { return m_state; }
    bool isRecording() const { return m_state == State::Recording; }
    bool isActive() const { return m_state != State::Idle; }
    QString error() const { return m_error; }
    // Results of this object's stopped dictations that came late and were dropped.
    int droppedLate() const { return m_droppedLate; }

    Q_INVOKABLE void start();
    // Ends the dictation; nothing when idle. The words heard so far stay with the caller.
    Q_INVOKABLE void stop();
    // A microphone button: stops when active, else starts.
    Q_INVOKABLE void toggle();

Q_SIGNALS:
    void stateChanged();
    void errorChanged();
    // The whole transcription of this dictation so far; `settled` when none of it is a guess.
    void heard(const QString &text, bool settled);

private:
    void pump();
    void audioEnded();
    void audioFailed();
    void engineReady(quint64 ticket);
    void engineFailed(quint64 ticket);
    void engineHeard(quint64 ticket, const QString &text, bool settled, bool last);
    void engineTaken(quint64 ticket);
    bool isStale(quint64 ticket);
    void setState(State state);
    void setError(const QString &error);

    QPointer<SpeechEngine> m_engine;
    QPointer<AudioCapture> m_capture;
    quint64 m_ticket = 0; // the running dictation's; 0 when idle
    QList<quint64> m_past; // tickets of this object's last stopped dictations
    State m_state = State::Idle;
    QString m_error;
    bool m_heardAny = false;
    int m_droppedLate = 0;
};
