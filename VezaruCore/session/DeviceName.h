#pragma once
#include <QCoroTask>
#include <QDBusConnection>
#include <QString>

#include <optional>

// The name this computer shows to people: the pretty host name systemd's
// hostnamed keeps, else the machine's host name, else "Computer".
QCoro::Task<QString> computerName(QDBusConnection bus = QDBusConnection::systemBus());

// Cleans the computer's name before it is sent to the service as the device name.
namespace DeviceName {
inline constexpr int maxLength = 60;

// Control and format characters and angle brackets become spaces, white
// space runs collapse to one space, the result is cut to 60 user-perceived
// characters; an empty result gives the fallback.
QString clean(const std::optional<QString> &name, const QString &fallback);
} // namespace DeviceName
