/*
 * Takes VoiceInput from Starting through recording back to Idle and checks the text it delivers,
 * the errors it gives and the closing of its sound stream. The tests share one engine and one fed
 * microphone, which init() restores before each test because some tests unplug the microphone or
 * change the model folder. Sound goes in through mic.feed, which is gone once the stream closes,
 * so a test waits for listening before it pushes. Stopping changes the state at once while the
 * stream closes later, hence direct checks on the first and waiting checks on the second.
 */
#include "MissingDependency.h"
#include "SpokenAudio.h"
#include "TestMain.h"
#include "voice/Microphone.h"
#include "voice/SpeechEngine.h"
#include "voice/VoiceInput.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {
// The machine may be busy: loading the model and hearing a sentence take seconds.
constexpr int slow = 90000;

// One heard signal, kept in order of arrival so that a test can tell the guesses from the settled
// text.
struct Delivery
{
    QString text;
    bool settled = false;
};

// How many of the key words the text holds (the recogniser mishears some).
int wordsFound(const QString &text, const QStringList &keys)
{
    // Whole lower-case words are compared, so "likely" does not count for "like".
    const QStringList words = text.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int found = 0;
    for (const QString &key : keys)
        found += words.contains(key);
    return found;
}

// Dictation against the real offline recogniser, fed a sentence that
// espeak-ng speaks through the same path the microphone's sound takes.
class TestVoiceInput : public QObject
{
    Q_OBJECT

    SpeechEngine engine;
    FedMicrophone mic;
    std::optional<SpokenWav> weather;
    std::optional<SpokenWav> piano;

    // Any name but "weather" gives the piano sentence. Both must have been made, which
    // initTestCase() verifies.
    const SpokenWav &sentence(const QString &name) { return name == u"weather" ? *weather : *piano; }

    // Starts and waits until the recogniser listens.
    bool startListening(VoiceInput &voice)
    {
        voice.start();
        // Waits for the end of Starting rather than for recording, so a start that falls back to
        // Idle returns false at once instead of using up the whole timeout.
        return QTest::qWaitFor([&] { return voice.state() != VoiceInput::State::Starting; }, slow)
            && voice.isRecording();
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!SpeechEngine().available())
            VEZARU_SKIP_MISSING("PocketSphinx or its US English model (libpocketsphinx-dev, pocketsphinx-en-us)");
        if (!SpokenWav::canSpeak())
            VEZARU_SKIP_MISSING(SpokenWav::cannotSpeak);
        weather = SpokenWav::say(QStringLiteral("what is the weather like today"));
        piano = SpokenWav::say(QStringLiteral("i want to learn how to play the piano"));
        QVERIFY(weather && piano);
        // The microphone has one format for both sentences, so the piano's samples must have the
        // weather's format too.
        mic.format = weather->format;
        mic.plugInto(engine);
    }

    void init()
    {
        mic.present = true;
        mic.opens = 0;
        // A fresh engine supplies the default folder; a test may have left the shared one pointing
        // at a temporary folder that is gone.
        engine.setModelFolder(SpeechEngine().modelFolder());
    }

    void theWordsSpokenArriveAsGuessesThenSettle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("weather") << "weather" << QStringList{"what", "weather", "like"};
        QTest::newRow("piano") << "piano" << QStringList{"want", "learn", "play"};
    }
    void theWordsSpokenArriveAsGuessesThenSettle()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, keys);
        VoiceInput voice(&engine);
        QList<Delivery> heard;
        connect(&voice, &VoiceInput::heard, this, [&](const QString &text, bool settled) {
            heard.append({text, settled});
        });
        QVERIFY(startListening(voice));

        const SpokenWav &said = sentence(name);
        mic.feed->push(said.silence(0.3));
        // A tenth of a second at a time, as a microphone hands it over.
        const qsizetype step = said.format.bytesPerFrame() * said.format.sampleRate / 10;
        // For 16-bit mono at 22050 Hz a step is 2 * 22050 / 10 = 4410 bytes; the last piece may be
        // shorter.
        for (qsizetype at = 0; at < said.pcm.size(); at += step)
            mic.feed->push(said.pcm.mid(at, step));
        mic.feed->push(said.silence(0.5));
        mic.feed->finish();
        // Nothing calls stop() here: the end of the sound alone must settle the text and bring the
        // state to Idle.
        QTRY_VERIFY_WITH_TIMEOUT(voice.state() == VoiceInput::State::Idle, slow);

        QVERIFY(!heard.isEmpty());
        const Delivery last = heard.last();
        QVERIFY(last.settled);
        // Two of three are enough: "what is the whether like today" still passes with "what" and
        // "like".
        QVERIFY2(wordsFound(last.text, keys) >= 2, qPrintable(last.text));
        // Guesses came first, each the whole text so far.
        QVERIFY2(heard.size() >= 2 && !heard.first().settled, qPrintable(heard.first().text));
        // The key words found above guarantee that the text is not empty, which at(0) needs.
        QVERIFY(last.text.at(0).isUpper());
        QVERIFY(voice.error().isEmpty());
        QTRY_VERIFY(!mic.feed); // the stream was closed
        QCOMPARE(engine.live(), quint64(0));
    }

    void stoppingMidSentenceKeepsTheWordsAndDropsWhatComesLate()
    {
        VoiceInput voice(&engine);
        QList<Delivery> heard;
        connect(&voice, &VoiceInput::heard, this, [&](const QString &text, bool settled) {
            heard.append({text, settled});
        });
        QVERIFY(startListening(voice));

        // Half the sentence, and stop at the first words.
        mic.feed->push(piano->pcm.left(piano->pcm.size() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(!heard.isEmpty(), slow);
        voice.stop();
        QCOMPARE(voice.state(), VoiceInput::State::Idle);
        QTRY_VERIFY(!mic.feed);
        // Counted after the stop, so whatever the first dictation delivered is included and only
        // the second could raise it.
        const qsizetype before = heard.size();

        // Stopped with a final result already on its way: it is dropped.
        QVERIFY(startListening(voice));
        mic.feed->push(weather->pcm);
        mic.feed->finish();
        // The test does not return to the event loop between the push and this stop. The wait for
        // droppedLate() then proves that a result did come, so an unchanged count means it was
        // dropped and not merely missing.
        voice.stop();
        QTRY_VERIFY_WITH_TIMEOUT(voice.droppedLate() >= 1, slow);
        QCOMPARE(heard.size(), before);
        QCOMPARE(voice.state(), VoiceInput::State::Idle);
        QVERIFY(voice.error().isEmpty());
    }

    void startingAgainWhileStartingOrListeningDoesNothing()
    {
        VoiceInput voice(&engine);
        QSignalSpy states(&voice, &VoiceInput::stateChanged);
        voice.start();
        QCOMPARE(voice.state(), VoiceInput::State::Starting);
        QVERIFY(voice.isActive());
        QVERIFY(!voice.isRecording());
        voice.start();
        // Checked without waiting: the first start() has already opened the microphone when it
        // returns, and the second must not open another.
        QCOMPARE(mic.opens, 1);
        QTRY_VERIFY_WITH_TIMEOUT(voice.isRecording(), slow);
        voice.start();
        QCOMPARE(mic.opens, 1);
        // Two changes so far, to Starting and to recording; the ignored starts add none. The
        // toggle below makes the third.
        QCOMPARE(states.count(), 2);
        voice.toggle();
        QCOMPARE(voice.state(), VoiceInput::State::Idle);
        // Stopping while idle says nothing.
        voice.stop();
        QCOMPARE(states.count(), 3);
    }

    void failedStartsSayWhy_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("error");
        QTest::newRow("no input device") << "no device" << QStringLiteral("No microphone is available.");
        QTest::newRow("model missing") << "no model"
                                       << QStringLiteral("Voice is not available right now. Type instead.");
    }
    void failedStartsSayWhy()
    {
        QFETCH(QString, how);
        QFETCH(QString, error);
        QTemporaryDir empty;
        // Each row breaks just one thing, so the error can only come from that.
        if (how == u"no device")
            mic.present = false;
        else
            engine.setModelFolder(empty.path());
        VoiceInput voice(&engine);
        QSignalSpy states(&voice, &VoiceInput::stateChanged);
        voice.start();
        QCOMPARE(voice.error(), error);
        QCOMPARE(voice.state(), VoiceInput::State::Idle);
        // The failure is known before start() returns: the state never leaves Idle and the
        // microphone is not opened.
        QCOMPARE(states.count(), 0);
        QCOMPARE(mic.opens, 0);
        QCOMPARE(engine.live(), quint64(0));

        // The next start clears the sentence first.
        mic.present = true;
        engine.setModelFolder(SpeechEngine().modelFolder());
        // Made after the failure, so it counts only the change that clears the error.
        QSignalSpy errors(&voice, &VoiceInput::errorChanged);
        voice.start();
        QVERIFY(voice.error().isEmpty());
        QCOMPARE(errors.count(), 1);
        voice.stop();
    }

    void aMachineWithoutAnInputHasNoMicrophone()
    {
        // This asks the real Microphone, not the fed one, and by a name no device has, so the
        // result does not depend on the machine's sound hardware.
        const AudioOpening opening = Microphone::open(QByteArrayLiteral("no-such-input"));
        QVERIFY(!opening.capture);
        QCOMPARE(opening.failure, AudioFailure::NoDevice);
    }

    void destroyingItOrStartingAnotherStopsIt()
    {
        // Held by pointer so that it can be destroyed in the middle of the test.
        auto first = std::make_unique<VoiceInput>(&engine);
        QVERIFY(startListening(*first));
        VoiceInput second(&engine);
        QVERIFY(startListening(second));
        // One recogniser: the newer dictation took it.
        QCOMPARE(first->state(), VoiceInput::State::Idle);
        QCOMPARE(mic.opens, 2);

        // Taking over works in both directions: the older object, started again, stops the newer
        // one.
        first->start();
        QCOMPARE(second.state(), VoiceInput::State::Idle);
        first.reset();
        // The second is still alive but idle, so destroying the first must by itself leave nothing
        // live, and without waiting.
        QCOMPARE(engine.live(), quint64(0));
        QTRY_VERIFY(!mic.feed);
    }
};

} // namespace

VEZARU_TEST_MAIN(TestVoiceInput)
#include "tst_voiceinput.moc"
