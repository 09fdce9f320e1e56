#pragma once
#include <QObject>
#include <QString>

// The older seam of a composer's dictation, still read by code that has not
// moved to voice/VoiceInput (which the talk bar and the composers own now).
class DictationSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isRecording() const = 0;
    // Asks for permission and starts; `recordingChanged` tells when it runs.
    virtual void start() = 0;
    // Stops when recording; nothing otherwise.
    virtual void stop() = 0;

Q_SIGNALS:
    void recordingChanged();
    // The whole text heard so far in this dictation.
    void heard(const QString &text);
};
