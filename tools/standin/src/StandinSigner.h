#pragma once
#include <QByteArray>
#include <QString>

#include <memory>

// Signs the activity record. With OpenSSL at build time it holds an Ed25519
// key made at start (never stored); without it, it gives a fixed test
// signature that verifies nowhere, and says so.
class StandinSigner
{
public:
    StandinSigner();
    ~StandinSigner();
    StandinSigner(const StandinSigner &) = delete;
    StandinSigner &operator=(const StandinSigner &) = delete;

    // A real key signs; otherwise the signature is a fixed stand-in.
    bool isReal() const;
    // "Ed25519", or "none" for the fixed stand-in.
    QString algorithm() const;
    QByteArray publicKeyPem() const;
    // "SHA256:" and the unpadded base64 of the digest of the public key's DER form.
    QString fingerprint() const;
    QByteArray sign(const QByteArray &message) const;

    // Whether `signature` over `message` verifies with a PEM public key.
    static bool verify(const QByteArray &publicKeyPem, const QByteArray &message, const QByteArray &signature);

private:
    struct Key;
    std::unique_ptr<Key> m_key;
    QByteArray m_pem;
    QString m_fingerprint;
};
