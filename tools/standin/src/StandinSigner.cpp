/*
 * Makes a key pair when constructed, derives the public half's PEM text and fingerprint once, and
 * then signs or verifies byte strings with it. VEZARU_STANDIN_OPENSSL picks one of two sets of
 * bodies; without it the PEM and the signature are constants and verification refuses everything.
 * The accessors at the end serve both builds, taking the algorithm's name from isReal().
 */
#include "StandinSigner.h"

#include <QCryptographicHash>

#ifdef VEZARU_STANDIN_OPENSSL
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#endif

namespace {
// A SHA-256 digest is 32 bytes, so its base64 is 43 characters once the single "=" is dropped, and
// the result is 50 characters with the prefix.
QString fingerprintOf(const QByteArray &der)
{
    const QByteArray digest = QCryptographicHash::hash(der, QCryptographicHash::Sha256);
    return QStringLiteral("SHA256:")
        + QString::fromLatin1(digest.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}
} // namespace

#ifdef VEZARU_STANDIN_OPENSSL

// Owns the OpenSSL key; EVP_PKEY_free accepts null, so a failed key generation needs no special
// case.
struct StandinSigner::Key
{
    EVP_PKEY *pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

namespace {
// Returns null when the PEM cannot be read; otherwise the caller owns the key and must free it.
EVP_PKEY *readPublicKey(const QByteArray &pem)
{
    BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    if (!bio)
        return nullptr;
    EVP_PKEY *key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}
} // namespace

StandinSigner::StandinSigner() : m_key(std::make_unique<Key>())
{
    m_key->pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (!m_key->pkey)
        return;
    if (BIO *bio = BIO_new(BIO_s_mem())) {
        if (PEM_write_bio_PUBKEY(bio, m_key->pkey) == 1) {
            char *data = nullptr;
            // The pointer leads into the BIO's own memory, so the bytes are copied out before
            // BIO_free.
            const long size = BIO_get_mem_data(bio, &data);
            m_pem = QByteArray(data, int(size));
        }
        BIO_free(bio);
    }
    // A null pointer makes i2d_PUBKEY allocate the buffer itself, which is why OPENSSL_free has to
    // release it.
    unsigned char *der = nullptr;
    const int derSize = i2d_PUBKEY(m_key->pkey, &der);
    if (derSize > 0) {
        m_fingerprint = fingerprintOf(QByteArray(reinterpret_cast<const char *>(der), derSize));
        OPENSSL_free(der);
    }
}

StandinSigner::~StandinSigner() = default;

bool StandinSigner::isReal() const
{
    return m_key->pkey && !m_pem.isEmpty();
}

QByteArray StandinSigner::sign(const QByteArray &message) const
{
    if (!isReal())
        return {};
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    QByteArray signature;
    size_t size = 0;
    // Ed25519 takes no separate digest, hence the null one, and signs the message in one call. The
    // first EVP_DigestSign only asks for the size, 64 bytes; the second writes the signature.
    if (ctx && EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key->pkey) == 1
        && EVP_DigestSign(ctx, nullptr, &size, reinterpret_cast<const unsigned char *>(message.constData()),
                          size_t(message.size()))
            == 1) {
        signature.resize(qsizetype(size));
        if (EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(signature.data()), &size,
                           reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()))
            == 1)
            signature.resize(qsizetype(size));
        else
            signature.clear();
    }
    EVP_MD_CTX_free(ctx);
    return signature;
}

bool StandinSigner::verify(const QByteArray &publicKeyPem, const QByteArray &message, const QByteArray &signature)
{
    EVP_PKEY *key = readPublicKey(publicKeyPem);
    if (!key)
        return false;
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    // Only a result of 1 counts as verified; OpenSSL's zero and negative results both come out as
    // false.
    const bool ok = ctx && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, key) == 1
        && EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(message.constData()),
                            size_t(message.size()))
            == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok;
}

#else

// Gives the unique_ptr a complete type to destroy; m_key stays null in this build.
struct StandinSigner::Key
{
};

StandinSigner::StandinSigner()
    : m_pem("-----BEGIN PUBLIC KEY-----\nc3RhbmQtaW4gdGVzdCBrZXksIHZlcmlmaWVzIG5vdGhpbmc=\n-----END PUBLIC KEY-----\n")
{
    m_fingerprint = fingerprintOf(m_pem);
}

StandinSigner::~StandinSigner() = default;

bool StandinSigner::isReal() const
{
    return false;
}

QByteArray StandinSigner::sign(const QByteArray &) const
{
    return QByteArrayLiteral("stand-in test signature");
}

bool StandinSigner::verify(const QByteArray &, const QByteArray &, const QByteArray &)
{
    return false;
}

#endif

QString StandinSigner::algorithm() const
{
    return isReal() ? QStringLiteral("Ed25519") : QStringLiteral("none");
}

QByteArray StandinSigner::publicKeyPem() const
{
    return m_pem;
}

QString StandinSigner::fingerprint() const
{
    return m_fingerprint;
}
