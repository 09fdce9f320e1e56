#pragma once
#include <QString>

// The names the service knows platforms by. This desktop client signs in
// under the service's desktop platform and follows its rules (the home
// layout among them); the names are the wire's and never change.
namespace WirePlatform {

inline const QString desktop = QStringLiteral("macos");
inline const QString phone = QStringLiteral("ios");
inline const QString watch = QStringLiteral("watchos");

} // namespace WirePlatform
