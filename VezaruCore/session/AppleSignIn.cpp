/*
 * Prepares the nonce pair for an Apple authorisation and interprets what comes back from it. A
 * missing, badly encoded or empty identity token all become the same "none", leaving callers one
 * case to handle.
 */
#include "session/AppleSignIn.h"
#include "base/Hashing.h"
#include "base/Utf8.h"
#include "session/SignInCrypto.h"

namespace AppleSignIn {

Request Request::make()
{
    const QString raw = SignInCrypto::randomString(32);
    return {raw, sha256Hex(raw)};
}

OneShot<Authorization> UnavailableAuthorizer::authorize(const Request &)
{
    // The result is set before it is returned, so the answer is already there for the caller.
    OneShot<Authorization> result;
    result.set({std::nullopt, Failure::Unavailable});
    return result;
}

std::optional<QString> identityTokenText(const std::optional<QByteArray> &token)
{
    if (!token)
        return std::nullopt;
    const auto text = strictUtf8(*token);
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

QString notFinishedText()
{
    return QStringLiteral("Sign in with Apple did not finish. Try again.");
}

std::optional<QString> failureText(Failure failure)
{
    // Cancelling was the person's own choice, so there is nothing to explain.
    if (failure == Failure::Cancelled)
        return std::nullopt;
    return QStringLiteral(
        "Sign in with Apple is not available on this device right now. Use Google or your email instead.");
}

} // namespace AppleSignIn
