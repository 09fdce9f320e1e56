/*
 * Brings raw interleaved sound to 16 kHz mono 16-bit by averaging the channels, smoothing when the
 * rate goes down and interpolating linearly between neighbouring frames. The filter, the position
 * and the cut-off bytes live on between calls, so the chunks of one stream must come in order and
 * a new stream needs a new converter.
 */
#include "voice/PcmConverter.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

int PcmFormat::bytesPerSample() const
{
    switch (sample) {
    case Sample::UInt8:
        return 1;
    case Sample::Int16:
        return 2;
    case Sample::Int32:
    case Sample::Float:
        return 4;
    }
    return 2;
}

PcmConverter::PcmConverter(PcmFormat from) : m_from(from)
{
    if (!m_from.isValid())
        m_from = PcmFormat::speech();
    m_step = double(m_from.sampleRate) / PcmFormat::speech().sampleRate;
    // Above 16 kHz a one-pole low-pass near 7 kHz keeps the folded-back
    // highs out of the band the recogniser listens to.
    if (m_step > 1.0) {
        const double rc = 1.0 / (2 * std::numbers::pi * 7000.0);
        // At 48 kHz, dt is about 20.8 µs and rc about 22.7 µs, so m_alpha is about 0.48.
        const double dt = 1.0 / m_from.sampleRate;
        m_alpha = float(dt / (rc + dt));
    }
}

float PcmConverter::sampleAt(const char *frame) const
{
    float sum = 0.0f;
    const int width = m_from.bytesPerSample();
    for (int c = 0; c < m_from.channels; ++c) {
        const char *p = frame + c * width;
        switch (m_from.sample) {
        case PcmFormat::Sample::UInt8:
            // Unsigned samples rest at 128: 0 becomes -1.0 and 128 becomes 0.0.
            sum += (float(quint8(*p)) - 128.0f) / 128.0f;
            break;
        case PcmFormat::Sample::Int16:
            sum += float(qFromLittleEndian<qint16>(p)) / 32768.0f;
            break;
        case PcmFormat::Sample::Int32:
            sum += float(double(qFromLittleEndian<qint32>(p)) / 2147483648.0);
            break;
        case PcmFormat::Sample::Float:
            sum += qFromLittleEndian<float>(p);
            break;
        }
    }
    return sum / float(m_from.channels);
}

QList<qint16> PcmConverter::convert(const QByteArray &bytes)
{
    QByteArray data = m_rest + bytes;
    const int frameBytes = m_from.bytesPerFrame();
    const qsizetype frames = data.size() / frameBytes;
    // With 4-byte frames, 10 bytes give two frames and leave 2 bytes for the next call.
    m_rest = data.mid(frames * frameBytes);

    QList<qint16> out;
    out.reserve(qsizetype(double(frames) / m_step) + 2);
    // Float input may go beyond ±1.0; clamping keeps it from wrapping around in 16 bits.
    const auto put
        = [&out](float value) { out.append(qint16(std::clamp(std::lround(value * 32767.0f), -32768L, 32767L))); };
    const char *base = data.constData();
    for (qsizetype i = 0; i < frames; ++i) {
        float value = sampleAt(base + i * frameBytes);
        // m_alpha stays 1 when the rate is not lowered, which skips the filter.
        if (m_alpha < 1.0f) {
            m_smoothed += m_alpha * (value - m_smoothed);
            value = m_smoothed;
        }
        if (!m_started) {
            // The first frame is the first output sample.
            m_started = true;
            m_previous = value;
            put(value);
            m_position = m_step;
            continue;
        }
        // Output samples that fall between the previous frame and this one.
        while (m_position <= 1.0) {
            put(m_previous + float(m_position) * (value - m_previous));
            m_position += m_step;
        }
        // Moves the origin to this frame. From 48 kHz the step is 3, so every third frame gives a
        // sample; from 8 kHz it is 0.5, so a frame gives two, one halfway and one on the frame.
        m_position -= 1.0;
        m_previous = value;
    }
    return out;
}
