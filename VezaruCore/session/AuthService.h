#pragma once
#include "net/APIClient.h"
#include "session/Session.h"
#include "session/SignInOutcome.h"

#include <QCoroTask>

#include <memory>

// The service's sign-in endpoints, over one client without a token: e-mailed
// links, device pairing, Google, Apple and password. Each operation is one POST
// (ordered under the "account" write key); failures are the client's APIError,
// plus the decoding failures of the replies ("no token", "no person",
// "seat mismatch", "start page").
class AuthService
{
public:
    explicit AuthService(std::shared_ptr<APIClient> api) : m_api(std::move(api)) { }
    // A fresh client for `baseURL` without a token, with the app's time-outs.
    static AuthService fresh(const QUrl &baseURL, APIClient::Options options = {});

    std::shared_ptr<APIClient> api() const { return m_api; }

    // Asks the service to mail a sign-in link to the (trimmed) address.
    QCoro::Task<APIResult<Done>> requestLink(const QString &email) const;
    // Trades an e-mailed link's code for this device's session.
    QCoro::Task<APIResult<Session>> redeem(const QString &code, const QString &deviceName,
                                           const QString &platform) const;
    // A session for a further device of the signed-in client (the client carries its token).
    QCoro::Task<APIResult<Session>> pairDevice(const QString &deviceName, const QString &platform) const;

    // The service's Google start page for this proof-key challenge; refused
    // unless it is the client's own "auth/google/start" page.
    QCoro::Task<APIResult<QUrl>> googleStart(const QString &challenge) const;
    QCoro::Task<APIResult<SignInOutcome>> googleExchange(const QString &code, const QString &verifier,
                                                         const QString &deviceName, const QString &platform) const;
    // `nonce` is the raw nonce whose SHA-256 the identity token carries; `name`
    // goes along (trimmed, at most 80 characters) only when it is not blank.
    QCoro::Task<APIResult<SignInOutcome>> signInWithApple(const QString &identityToken, const QString &nonce,
                                                          const QString &name, const QString &deviceName,
                                                          const QString &platform) const;
    QCoro::Task<APIResult<SignInOutcome>> signIn(const QString &email, const QString &password,
                                                 const QString &deviceName, const QString &platform) const;

    // {"name", "platform"} of this device, the name cut to the service's limit.
    static JSONValue::Object deviceBody(const QString &name, const QString &platform);

private:
    std::shared_ptr<APIClient> m_api;
};
