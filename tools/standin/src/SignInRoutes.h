#pragma once
#include <QString>

#include <optional>

class StandinServer;

// Test hooks of the sign-in routes. The stand-in sends no mail and has no Apple:
// tests read the link it would have mailed, and make identity tokens its
// pretend Apple accepts.
namespace SignInRoutes {
// The sign-in link the last accepted "/auth/request" would have mailed, if any.
std::optional<QString> lastMailedLink(const StandinServer &server);
// An identity token of `user` carrying `hashedNonce` (SHA-256 hex of the raw nonce).
QString appleIdentityToken(const QString &user, const QString &hashedNonce);
// The person name the last accepted Apple sign-in sent, if it sent one.
std::optional<QString> lastAppleName(const StandinServer &server);
} // namespace SignInRoutes
