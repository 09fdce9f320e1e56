#pragma once
#include "devices/HapticWord.h"

#include <optional>

// A haptic for the watch to play, with a count that goes with it.
struct WatchFeel
{
    std::optional<HapticWord> word;
    int n = 0;

    bool operator==(const WatchFeel &) const = default;
};
