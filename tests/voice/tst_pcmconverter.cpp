/*
 * Runs synthetic sine tones in several rates, channel counts and sample types through PcmConverter
 * and checks that length and pitch survive. Each data row describes one input format, from which
 * the test makes one second of sound. It converts the bytes whole, then again in pieces through a
 * second converter, and compares the two results.
 */
#include "TestMain.h"
#include "voice/PcmConverter.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {
// A sine tone of `hertz` as interleaved samples of that format (every channel alike).
QByteArray tone(const PcmFormat &format, double hertz, double seconds)
{
    QByteArray bytes;
    const int frames = int(seconds * format.sampleRate);
    for (int i = 0; i < frames; ++i) {
        // Half amplitude keeps rounding clear of the limits: the 16-bit peak is about 16384 of
        // 32767.
        const double value = 0.5 * std::sin(2 * std::numbers::pi * hertz * i / format.sampleRate);
        for (int c = 0; c < format.channels; ++c) {
            char sample[4];
            switch (format.sample) {
            case PcmFormat::Sample::UInt8:
                // Unsigned 8-bit sound has its zero at 128, so this tone stays between 64 and 192.
                sample[0] = char(quint8(128 + std::lround(value * 127)));
                break;
            case PcmFormat::Sample::Int16:
                qToLittleEndian<qint16>(qint16(std::lround(value * 32767)), sample);
                break;
            case PcmFormat::Sample::Int32:
                qToLittleEndian<qint32>(qint32(std::lround(value * 2147483647.0)), sample);
                break;
            case PcmFormat::Sample::Float:
                qToLittleEndian<float>(float(value), sample);
                break;
            }
            bytes.append(sample, format.bytesPerSample());
        }
    }
    return bytes;
}

// The tone's frequency as counted from upward zero crossings.
double frequencyOf(const QList<qint16> &samples, int rate)
{
    int crossings = 0;
    for (qsizetype i = 1; i < samples.size(); ++i)
        crossings += samples[i - 1] < 0 && samples[i] >= 0;
    // The list must not be empty; the caller checks its length first.
    return crossings * double(rate) / samples.size();
}
} // namespace

// Any sound the microphone or a recording gives becomes the recogniser's
// 16 kHz mono 16-bit samples, whatever the chunks it arrives in.
class TestPcmConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsPitchAndLength_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("sample");
        QTest::newRow("16 kHz mono 16-bit") << 16000 << 1 << int(PcmFormat::Sample::Int16);
        QTest::newRow("espeak's 22.05 kHz") << 22050 << 1 << int(PcmFormat::Sample::Int16);
        QTest::newRow("48 kHz stereo float") << 48000 << 2 << int(PcmFormat::Sample::Float);
        QTest::newRow("44.1 kHz stereo 32-bit") << 44100 << 2 << int(PcmFormat::Sample::Int32);
        QTest::newRow("8 kHz mono 8-bit") << 8000 << 1 << int(PcmFormat::Sample::UInt8);
    }
    void keepsPitchAndLength()
    {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, sample);
        const PcmFormat format{rate, channels, PcmFormat::Sample(sample)};
        const QByteArray bytes = tone(format, 440, 1.0);

        PcmConverter whole(format);
        const QList<qint16> once = whole.convert(bytes);
        QVERIFY2(std::abs(once.size() - 16000) <= 2, qPrintable(QString::number(once.size())));
        // An exact second counts 439: the crossing at the very first sample has no negative one
        // before it. The margin covers that.
        QVERIFY(std::abs(frequencyOf(once, 16000) - 440) < 5);

        // Chunks cut inside frames give the same samples.
        PcmConverter pieces(format);
        QList<qint16> chunked;
        // 1001 bytes is 125 stereo float frames of 8 bytes and one byte over, so the converter
        // must carry the cut frame into the next call. The last piece is shorter.
        for (qsizetype at = 0; at < bytes.size(); at += 1001)
            chunked += pieces.convert(bytes.mid(at, 1001));
        QCOMPARE(chunked, once);
    }
};

VEZARU_TEST_MAIN(TestPcmConverter)
#include "tst_pcmconverter.moc"
