#pragma once
#include <optional>

namespace BadgeCount {
// The count when badges are on and a count is known, else the fallback.
inline int choose(bool enabled, std::optional<int> count, int fallback)
{
    return enabled && count ? *count : fallback;
}
} // namespace BadgeCount
