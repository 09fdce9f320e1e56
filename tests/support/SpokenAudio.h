#pragma once
#include "voice/AudioCapture.h"
#include "voice/SpeechEngine.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <optional>

// Sound handed to a dictation the way the microphone hands it: a sequential
// device that says when bytes are ready. The test pushes bytes and ends it.
class AudioFeed : public QIODevice
{
public:
    explicit AudioFeed(QObject *parent = nullptr) : QIODevice(parent) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_buffer.size() + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return m_finished && m_buffer.isEmpty(); }

    void push(const QByteArray &bytes)
    {
        m_buffer.append(bytes);
        Q_EMIT readyRead();
    }
    // No more sound: the dictation settles its last words.
    void finish()
    {
        m_finished = true;
        Q_EMIT readChannelFinished();
    }

protected:
    qint64 readData(char *data, qint64 size) override
    {
        const qint64 n = qMin(size, qint64(m_buffer.size()));
        memcpy(data, m_buffer.constData(), size_t(n));
        m_buffer.remove(0, n);
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_buffer;
    bool m_finished = false;
};

// A spoken English sentence, made by espeak-ng at test time, as raw samples.
struct SpokenWav
{
    PcmFormat format;
    QByteArray pcm;

    static bool canSpeak() { return !QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty(); }
    static inline const char *cannotSpeak = "espeak-ng: no speech to dictate from";

    double seconds() const { return double(pcm.size()) / (format.bytesPerFrame() * format.sampleRate); }
    QByteArray silence(double seconds) const
    {
        return QByteArray(qsizetype(seconds * format.sampleRate) * format.bytesPerFrame(), '\0');
    }

    static std::optional<SpokenWav> say(const QString &sentence)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("said.wav"));
        if (QProcess::execute(QStringLiteral("espeak-ng"),
                              {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-s"),
                               QStringLiteral("150"), QStringLiteral("-w"), path, sentence})
            != 0)
            return std::nullopt;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return read(file.readAll());
    }

    // The PCM chunks of a RIFF/WAVE file.
    static std::optional<SpokenWav> read(const QByteArray &wav)
    {
        if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
            return std::nullopt;
        SpokenWav out;
        bool haveFormat = false;
        for (qsizetype at = 12; at + 8 <= wav.size();) {
            const QByteArray id = wav.mid(at, 4);
            // espeak-ng writes a streaming header whose sizes may be too large.
            const qsizetype size
                = qMin<qsizetype>(qFromLittleEndian<quint32>(wav.constData() + at + 4), wav.size() - at - 8);
            const char *body = wav.constData() + at + 8;
            if (id == "fmt " && size >= 16) {
                out.format.channels = qFromLittleEndian<quint16>(body + 2);
                out.format.sampleRate = int(qFromLittleEndian<quint32>(body + 4));
                if (qFromLittleEndian<quint16>(body + 14) != 16)
                    return std::nullopt;
                out.format.sample = PcmFormat::Sample::Int16;
                haveFormat = true;
            } else if (id == "data") {
                out.pcm = wav.mid(at + 8, size);
            }
            at += 8 + size + (size & 1);
        }
        if (!haveFormat || out.pcm.isEmpty())
            return std::nullopt;
        return out;
    }
};

// A microphone for the engine that the test speaks into: each dictation
// opens a new feed, which `feed` points at while it runs.
class FedMicrophone
{
public:
    PcmFormat format;
    QPointer<AudioFeed> feed;
    int opens = 0;
    bool present = true;

    void plugInto(SpeechEngine &engine)
    {
        engine.setAudioOpener([this]() -> AudioOpening {
            if (!present)
                return {.capture = nullptr, .failure = AudioFailure::NoDevice};
            ++opens;
            auto *device = new AudioFeed;
            auto capture = std::make_unique<AudioCapture>(device, format);
            device->setParent(capture.get());
            feed = device;
            return {.capture = std::move(capture)};
        });
    }
};
