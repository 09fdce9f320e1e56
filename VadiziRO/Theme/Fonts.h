#pragma once
#include <QStringList>

// Registers the Albert Sans faces bundled in the module's resources, once per process.
namespace Fonts {
inline constexpr char family[] = "Albert Sans";
// The faces that registered; a missing file is skipped without a log line.
QStringList registerBundled();
} // namespace Fonts
