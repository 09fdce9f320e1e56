#pragma once
#include "base/OneShot.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Sign in with Apple: the credential an Apple ID authorisation hands over, the
// nonce of the request, and the texts of a failed authorisation. The platform
// authoriser is an interface; on a system without Apple ID authorisation it
// answers "unavailable".
namespace AppleSignIn {

// The raw nonce is kept and later sent to the service; its SHA-256 (hex) goes
// into the authorisation request, where Apple embeds it in the identity token.
struct Request
{
    QString rawNonce;
    QString hashedNonce;
    static Request make();
};

struct Credential
{
    std::optional<QByteArray> identityToken;
    QString fullName; // formatted; empty when Apple gave none
    QString user; // Apple's user identifier
};

enum class Failure { Cancelled, Unavailable };

struct Authorization
{
    std::optional<Credential> credential;
    Failure failure = Failure::Unavailable; // when there is no credential
};

class Authorizer
{
public:
    virtual ~Authorizer() = default;
    // Asks for the full name and e-mail with the hashed nonce of the request.
    virtual OneShot<Authorization> authorize(const Request &request) = 0;
};

// This platform has no Apple ID authorisation.
class UnavailableAuthorizer : public Authorizer
{
public:
    OneShot<Authorization> authorize(const Request &request) override;
};

// The identity token as text: none unless it is non-empty valid UTF-8.
std::optional<QString> identityTokenText(const std::optional<QByteArray> &token);

// "Sign in with Apple did not finish. Try again."
QString notFinishedText();
// What a failed authorisation shows; none when the person cancelled.
std::optional<QString> failureText(Failure failure);

} // namespace AppleSignIn
