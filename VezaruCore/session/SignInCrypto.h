#pragma once
#include <QString>

// Random URL-safe texts and the proof-key (S256) challenge of RFC 7636.
namespace SignInCrypto {
// `bytes` bytes from the system's secure generator as unpadded base64url.
QString randomString(int bytes);
// base64url (unpadded) of SHA-256 of the verifier's UTF-8 bytes.
QString challenge(const QString &verifier);
// Base64url without "=" padding.
QString base64url(const QByteArray &bytes);
// Compares two texts over their UTF-8 bytes in time that does not depend on
// where they differ; empty texts never match.
bool constantTimeEqual(const QString &a, const QString &b);
} // namespace SignInCrypto
