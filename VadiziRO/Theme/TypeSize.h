#pragma once

// The desktop has no system text size of its own: the step a view may ask for
// ("never beyond extra-extra-large") is derived from the app's text scale, in
// this one table. Every screen asks the theme, never decides itself.
namespace TypeSize {
enum Step {
    Large, // text scale 1.0, the standard size
    XLarge, // 1.15
    XXLarge, // 1.3
    XXXLarge, // 1.5
    Accessibility1, // 1.75
};

// The step of a text scale: the largest step whose scale does not exceed it.
Step fromScale(double scale);
// The text scale a step stands for.
double scaleOf(Step step);
// Whether a step counts as an accessibility size.
bool isAccessibility(Step step);
} // namespace TypeSize
