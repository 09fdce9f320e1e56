#pragma once
#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

// SHA-256 of a text's UTF-8 bytes as 64 lowercase hex digits. Used for push
// token fingerprints, the Apple name key and sign-in nonces.
QString sha256Hex(const QString &text);

// Feeds bytes into a running SHA-256 computation the caller started
// (QCryptographicHash::Sha256) and finishes itself.
void sha256(QCryptographicHash &hash, const QByteArray &data);
