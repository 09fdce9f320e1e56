/*
 * Computes SHA-256 with QCryptographicHash, either over a whole text or chunk by chunk.
 */
#include "base/Hashing.h"

QString sha256Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void sha256(QCryptographicHash &hash, const QByteArray &data)
{
    if (!data.isEmpty())
        hash.addData(data);
}
