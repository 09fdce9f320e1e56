// Dictation from the computer's default sound source on a real PulseAudio
// server: the test's own, whose source hears what plays into its null sink.
#include "MissingDependency.h"
#include "PrivatePulseAudio.h"
#include "SpokenAudio.h"
#include "TestMain.h"
#include "voice/SpeechEngine.h"
#include "voice/VoiceInput.h"

#include <QProcess>
#include <QTemporaryDir>

class TestMicrophone : public QObject
{
    Q_OBJECT

    PrivatePulseAudio pulse;
    QTemporaryDir dir;

    // The machine may be busy: loading the model and hearing a sentence take seconds.
    static constexpr int slow = 90000;

    // How many of the key words the text holds (the recogniser mishears some).
    static int wordsFound(const QString &text, const QStringList &keys)
    {
        const QStringList words = text.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        int found = 0;
        for (const QString &key : keys)
            found += words.contains(key);
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!SpeechEngine().available())
            VEZARU_SKIP_MISSING("PocketSphinx or its US English model (libpocketsphinx-dev, pocketsphinx-en-us)");
        if (!SpokenWav::canSpeak())
            VEZARU_SKIP_MISSING(SpokenWav::cannotSpeak);
        if (!PrivatePulseAudio::installed())
            VEZARU_SKIP_MISSING(PrivatePulseAudio::notInstalled);
        QVERIFY2(pulse.start(), qPrintable(pulse.log()));
        pulse.useInThisProcess();
    }

    void speechAtTheDefaultSourceReachesTheDictation()
    {
        const QString wav = dir.filePath(QStringLiteral("said.wav"));
        QCOMPARE(QProcess::execute(QStringLiteral("espeak-ng"),
                                   {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-s"),
                                    QStringLiteral("150"), QStringLiteral("-w"), wav,
                                    QStringLiteral("what is the weather like today")}),
                 0);
        SpeechEngine engine; // the microphone: the system's default input
        VoiceInput voice(&engine);
        QString heard;
        connect(&voice, &VoiceInput::heard, this, [&](const QString &text) { heard = text; });

        voice.start();
        QVERIFY2(voice.error().isEmpty(), qPrintable(voice.error()));
        // The listening state shows, and the server has a stream recording for it.
        QTRY_VERIFY_WITH_TIMEOUT(voice.isRecording(), slow);
        QTRY_COMPARE(pulse.recordingStreams(), 1);
        QVERIFY(pulse.play(wav));
        QTRY_VERIFY2_WITH_TIMEOUT(wordsFound(heard, {"what", "weather", "like"}) >= 2, qPrintable(heard), slow);
        QVERIFY(voice.isRecording());

        voice.stop();
        QVERIFY(!voice.isActive());
        QTRY_COMPARE(pulse.recordingStreams(), 0);
        QVERIFY(voice.error().isEmpty());
    }
};

VEZARU_TEST_MAIN(TestMicrophone)
#include "tst_microphone.moc"
