// Offline dictation on this machine. The recogniser alone, on one thread:
// seconds of speech heard per second of CPU (the real-time factor; above 1
// keeps up with a person). Then the whole path the microphone's sound takes
// (capture device, converter, recogniser thread, VoiceInput), fed in real
// time: the delay from the end of speech to the settled words, and the
// longest the window's thread was held meanwhile. The speech is an English
// sentence that espeak-ng says at set-up.
#include "SpokenAudio.h"
#include "UIHold.h"
#include "voice/PcmConverter.h"
#include "voice/SpeechDecoder.h"
#include "voice/SpeechEngine.h"
#include "voice/VoiceInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

const std::optional<SpokenWav> &sentence()
{
    static const std::optional<SpokenWav> said
        = SpokenWav::say(QStringLiteral("what is the weather like today. i want to learn how to play the piano"));
    return said;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void RecogniserRealTimeFactor(benchmark::State &state)
{
    const auto &said = sentence();
    SpeechDecoder decoder;
    if (!said || !decoder.load(SpeechDecoder::systemModelFolder())) {
        state.SkipWithError("no espeak-ng, or no recogniser or model");
        return;
    }
    PcmConverter converter(said->format);
    const QList<qint16> samples = converter.convert(said->pcm);
    const double audio = double(samples.size()) / PcmFormat::speech().sampleRate;
    double cpu = 0;
    for (auto _ : state) {
        const double before = threadCpuSeconds();
        decoder.begin();
        for (qsizetype at = 0; at < samples.size(); at += 1600)
            decoder.process(samples.mid(at, 1600));
        decoder.finish();
        benchmark::DoNotOptimize(decoder.text());
        cpu += threadCpuSeconds() - before;
    }
    state.counters["audio_s_per_cpu_s"] = audio * double(state.iterations()) / cpu;
    state.counters["audio_s"] = audio;
}

void EndOfSpeechToSettledWords(benchmark::State &state)
{
    const auto &said = sentence();
    SpeechEngine engine;
    if (!said || !engine.available()) {
        state.SkipWithError("no espeak-ng, or no recogniser or model");
        return;
    }
    FedMicrophone mic;
    mic.format = said->format;
    mic.plugInto(engine);
    const qsizetype step = qsizetype(said->format.bytesPerFrame()) * said->format.sampleRate / 10;
    const QByteArray speech = said->silence(0.3) + said->pcm;
    UIHold hold;
    double longestHold = 0;
    for (auto _ : state) {
        VoiceInput voice(&engine);
        QEventLoop loop;
        QElapsedTimer clock;
        qint64 speechEnded = -1;
        qint64 settledAt = -1;
        QObject::connect(&voice, &VoiceInput::heard, &loop, [&](const QString &, bool settled) {
            if (settled && speechEnded >= 0 && settledAt < 0) {
                settledAt = clock.nsecsElapsed();
                loop.quit();
            }
        });
        voice.start();
        while (voice.state() == VoiceInput::State::Starting)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // A tenth of a second of sound every tenth of a second, as a microphone gives it.
        qsizetype at = 0;
        QTimer pace;
        pace.setInterval(100);
        pace.setTimerType(Qt::PreciseTimer);
        QObject::connect(&pace, &QTimer::timeout, &loop, [&] {
            if (!mic.feed) {
                loop.quit();
                return;
            }
            if (at < speech.size()) {
                mic.feed->push(speech.mid(at, step));
                at += step;
                if (at >= speech.size())
                    speechEnded = clock.nsecsElapsed();
            } else {
                mic.feed->push(said->silence(0.1));
            }
        });
        clock.start();
        hold.reset();
        pace.start();
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        longestHold = std::max(longestHold, hold.longestMs());
        voice.stop();
        if (settledAt < 0) {
            state.SkipWithError("the words never settled");
            return;
        }
        state.SetIterationTime(double(settledAt - speechEnded) / 1e9);
    }
    state.counters["longest_ui_hold_ms"] = longestHold;
}

} // namespace

BENCHMARK(RecogniserRealTimeFactor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EndOfSpeechToSettledWords)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
