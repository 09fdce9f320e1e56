#pragma once
#include "voice/PcmFormat.h"

#include <QIODevice>
#include <QObject>
#include <QPointer>

#include <memory>

// One open stream of sound for a dictation: a device to read and the shape of
// its samples. The microphone is one; tests hand a recording through the same
// path. Deleting the capture closes the stream it owns.
class AudioCapture : public QObject
{
    Q_OBJECT

public:
    AudioCapture(QIODevice *device, PcmFormat format, QObject *parent = nullptr)
        : QObject(parent), m_device(device), m_format(format)
    { }

    QIODevice *device() const { return m_device.data(); }
    PcmFormat format() const { return m_format; }
    // Stops the sound at once (the object itself may go later).
    virtual void close() { }

Q_SIGNALS:
    // The stream broke (the device went away); the dictation ends.
    void failed();

protected:
    void setDevice(QIODevice *device) { m_device = device; }

private:
    QPointer<QIODevice> m_device;
    PcmFormat m_format;
};

// Why no stream could be opened.
enum class AudioFailure { None, NoDevice, CannotStart };

struct AudioOpening
{
    std::unique_ptr<AudioCapture> capture;
    AudioFailure failure = AudioFailure::None;
};
