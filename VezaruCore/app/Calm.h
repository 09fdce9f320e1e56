#pragma once

// The theme's process-wide values that views read while they are built.
// Main thread only.
namespace Calm {
// The text size factor every font size and width limit is multiplied by; 1.0 until set.
double textScale();
void setTextScale(double scale);
} // namespace Calm
