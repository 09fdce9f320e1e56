#pragma once
#include <QStringList>
#include <QUrl>

#include <optional>

// The "-VezaruBaseURL" launch argument, accepted only for a service on this
// machine.
namespace DebugServer {
// The URL after the first "-VezaruBaseURL", when it is http(s) on a loopback
// host (127.0.0.0/8, ::1, localhost) with no path beyond "/", no query and no
// user part; none otherwise.
std::optional<QUrl> baseURL(const QStringList &arguments);
// A server on this computer as the override allows one: http(s) on a loopback
// host, no user part, no query, no path beyond "/".
bool isLocalServer(const QUrl &url);
// The override when there is one, else the built-in base URL.
QUrl serviceBaseURL(const QStringList &arguments);
} // namespace DebugServer
