/*
 * Produces random texts and verifier challenges, both through the same unpadded base64url
 * encoding, and compares texts without stopping at the first difference.
 */
#include "session/SignInCrypto.h"
#include "base/Hashing.h"

#include <QRandomGenerator>

namespace SignInCrypto {

QString randomString(int bytes)
{
    Q_ASSERT(bytes >= 0);
    QByteArray raw(qMax(bytes, 0), Qt::Uninitialized);
    auto *generator = QRandomGenerator::system();
    // Each byte takes the low 8 bits of a fresh 32-bit number; 32 bytes give 43 characters.
    for (char &byte : raw)
        byte = char(generator->generate() & 0xff);
    return base64url(raw);
}

QString challenge(const QString &verifier)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    sha256(hash, verifier.toUtf8());
    return base64url(hash.result());
}

QString base64url(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool constantTimeEqual(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    if (x.isEmpty() || y.isEmpty() || x.size() != y.size())
        return false;
    // Differing bits accumulate and are never cleared: "a" against "b" is 0x61 ^ 0x62 = 0x03, so
    // the result stays non-zero.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        difference |= static_cast<unsigned char>(x[i] ^ y[i]);
    return difference == 0;
}

} // namespace SignInCrypto
