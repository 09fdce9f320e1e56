#pragma once
#include "voice/PcmFormat.h"

#include <QByteArray>
#include <QList>

// Turns sound of any rate, channel count and sample kind into the recogniser's
// 16 kHz mono 16-bit samples, chunk by chunk: a frame or a resampling step cut
// between two chunks carries over to the next.
class PcmConverter
{
public:
    explicit PcmConverter(PcmFormat from = PcmFormat::speech());

    PcmFormat from() const { return m_from; }
    QList<qint16> convert(const QByteArray &bytes);

private:
    float sampleAt(const char *frame) const;

    PcmFormat m_from;
    QByteArray m_rest; // bytes of a frame cut off at the end of the last chunk
    double m_step = 1.0; // input frames per output sample
    double m_position = 0.0; // of the next output sample, in input frames past `m_previous`
    float m_previous = 0.0f; // the last input frame of the last chunk (mono)
    float m_smoothed = 0.0f; // state of the low-pass filter
    float m_alpha = 1.0f;
    bool m_started = false;
};
