#pragma once
#include <QList>

// A short celebration pattern: taps at offsets in seconds after the trigger,
// written in ascending order of offset.
struct HapticPulse
{
    struct Tap
    {
        double at = 0; // seconds after the trigger
        double intensity = 0; // 0 to 1
        bool operator==(const Tap &) const = default;
    };
    QList<Tap> taps;

    bool operator==(const HapticPulse &) const = default;

    static HapticPulse single() { return {{{0, 0.4}}}; }
    static HapticPulse doubled() { return {{{0, 0.4}, {0.12, 0.4}}}; }
    static HapticPulse rising() { return {{{0, 0.4}, {0.09, 0.6}, {0.18, 0.85}}}; }
};
