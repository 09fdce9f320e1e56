#pragma once
#include <QString>

#include <optional>

// Cleans the computer's name before it is sent to the service as the device name.
namespace DeviceName {
inline constexpr int maxLength = 60;

// Control and format characters and angle brackets become spaces, white
// space runs collapse to one space, the result is cut to 60 user-perceived
// characters; an empty result gives the fallback.
QString clean(const std::optional<QString> &name, const QString &fallback);
}
