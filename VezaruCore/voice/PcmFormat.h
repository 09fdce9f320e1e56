#pragma once

// The shape of raw sound samples: rate, channels and sample kind, interleaved.
struct PcmFormat
{
    enum class Sample { UInt8, Int16, Int32, Float };

    int sampleRate = 16000;
    int channels = 1;
    Sample sample = Sample::Int16;

    int bytesPerSample() const;
    int bytesPerFrame() const { return bytesPerSample() * channels; }
    bool isValid() const { return sampleRate > 0 && channels > 0; }
    // What the recogniser takes: 16 kHz, mono, 16-bit.
    static PcmFormat speech() { return {}; }
    bool operator==(const PcmFormat &) const = default;
};
