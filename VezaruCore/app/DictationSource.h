#pragma once
#include <QObject>
#include <QString>

// Speech from the microphone turned into text, for one composer. The platform
// gives one when it can; until then the talk bar has none and says so.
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
