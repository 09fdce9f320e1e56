#pragma once
#include <array>

class QSettings;

// The application-wide text size steps. 1.0 is the normal size; there is
// no step below it.
namespace TextScale {
inline constexpr std::array<double, 5> steps{1.0, 1.15, 1.3, 1.5, 1.75};
inline constexpr char key[] = "vezaru.textScale";

// Nearest step; a tie keeps the smaller one, and a value that is not finite gives 1.0.
double nearest(double value);
double larger(double value);
double smaller(double value);
bool canGrow(double value);
bool canShrink(double value);

// The stored step, snapped; a missing value or one that is not a number reads as 1.0.
double load(const QSettings &settings);
// Snaps the value, stores it under `key` and returns what was stored.
double store(QSettings &settings, double value);
} // namespace TextScale
