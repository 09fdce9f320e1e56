#pragma once

// What the platform plays for a tactile word. A desktop has no haptic engine,
// so this only describes the feel; a view with one maps it to its own API.
struct HapticFeedback
{
    enum Kind { impact, start, success, stop, error, selection };
    // The character of an impact: a soft flexibility or a weight.
    enum Feel { none, soft, light, medium, heavy };

    Kind kind = impact;
    Feel feel = none; // impacts only
    double intensity = 1.0; // 0 to 1; impacts only

    bool operator==(const HapticFeedback &) const = default;
};
