#pragma once
#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

// SHA-256 helpers shared by sign-in (proof-key challenge, Apple name keys) and push.

// The digest of the text's UTF-8 bytes as 64 lower-case hexadecimal characters.
QString sha256Hex(const QString &text);

// Feeds bytes into a running SHA-256 computation the caller started and finishes.
void sha256(QCryptographicHash &hash, const QByteArray &data);
