#pragma once
#include <QList>

#include <optional>

// The twelve system text sizes, in order.
enum class TextSizeStep {
    xSmall = 0,
    small,
    medium,
    large,
    xLarge,
    xxLarge,
    xxxLarge,
    accessibility1,
    accessibility2,
    accessibility3,
    accessibility4,
    accessibility5,
};

namespace TextSizeSteps {
// The step of a raw value 0...11; none for any other value.
inline std::optional<TextSizeStep> fromRaw(int raw)
{
    if (raw < 0 || raw > int(TextSizeStep::accessibility5))
        return std::nullopt;
    return TextSizeStep(raw);
}
inline QList<TextSizeStep> all()
{
    QList<TextSizeStep> steps;
    for (int raw = 0; raw <= int(TextSizeStep::accessibility5); ++raw)
        steps.append(TextSizeStep(raw));
    return steps;
}
} // namespace TextSizeSteps

// How the home page lays out goal cells: larger text, fewer columns.
enum class GoalGridLayout { three, two, list };

inline GoalGridLayout goalGridLayout(TextSizeStep step)
{
    if (step <= TextSizeStep::xLarge)
        return GoalGridLayout::three;
    if (step <= TextSizeStep::xxxLarge)
        return GoalGridLayout::two;
    return GoalGridLayout::list;
}
