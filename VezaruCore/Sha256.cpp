/*
 * Hashes text by feeding its UTF-8 bytes to the streaming helper, which skips empty input.
 */
#include "Sha256.h"

QString sha256Hex(const QString &text)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    sha256(hash, text.toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

void sha256(QCryptographicHash &hash, const QByteArray &data)
{
    if (!data.isEmpty())
        hash.addData(data);
}
