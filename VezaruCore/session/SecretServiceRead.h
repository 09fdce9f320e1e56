#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// One item of the keychain library, read straight from the desktop's Secret
// Service over GLib's shared session-bus connection, in blocking calls: for a
// plain thread in the process's first moments, before there is an application
// or an event loop. Touches nothing of Qt but its byte arrays.
namespace SecretServiceRead {

// Whether the keychain library keeps its items in the Secret Service here, as
// it does outside KDE (where it uses KWallet) unless told otherwise. Reads
// the environment: call it before any thread could change it.
bool keychainUsesIt();

// Opens GLib's shared session-bus connection and keeps it for the process.
// Only with a bus address in the environment: without one, GLib would start a
// bus of its own.
bool openBus();

// The bytes the keychain library keeps for `key` of `service`, when the
// Secret Service holds exactly one such item and it is unlocked. Nothing when
// there is none, it is locked, the service does not answer within `timeoutMs`
// a call, or anything else fails: then only the keychain library can say.
std::optional<QByteArray> item(const QString &service, const QString &key, int timeoutMs);

} // namespace SecretServiceRead
