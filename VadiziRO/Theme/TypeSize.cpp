/*
 * Converts between text scales and steps by scanning one constant table.
 */
#include "Theme/TypeSize.h"

#include <array>
#include <cmath>

namespace TypeSize {
namespace {
struct Row
{
    Step step;
    double scale;
    bool accessibility;
};
// Rows must stay in ascending scale, since fromScale() keeps the last match.
constexpr std::array<Row, 5> table{{
    {Large, 1.0, false},
    {XLarge, 1.15, false},
    {XXLarge, 1.3, false},
    {XXXLarge, 1.5, false},
    {Accessibility1, 1.75, true},
}};
} // namespace

Step fromScale(double scale)
{
    Step found = Large;
    if (!std::isfinite(scale))
        return found;
    // 1.4 gives XXLarge and 0.8 stays Large; the 1e-9 forgives a scale a rounding error below its
    // row.
    for (const Row &row : table)
        if (row.scale <= scale + 1e-9)
            found = row.step;
    return found;
}

double scaleOf(Step step)
{
    for (const Row &row : table)
        if (row.step == step)
            return row.scale;
    return 1.0;
}

bool isAccessibility(Step step)
{
    for (const Row &row : table)
        if (row.step == step)
            return row.accessibility;
    return false;
}
} // namespace TypeSize
