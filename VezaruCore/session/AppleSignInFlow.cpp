/*
 * Carries one Apple credential through to a sign-in attempt, with the name cache bridging attempts
 * that fail.
 */
#include "session/AppleSignInFlow.h"

namespace AppleSignIn {

QCoro::Task<Attempt> signIn(AuthService auth, AppleNameCache names, Credential credential, QString rawNonce,
                            QString deviceName, QString platform, std::function<void()> sending)
{
    // Saved before the token check, so the name survives even when this credential is unusable. If
    // "Ann" comes with a failed attempt, a retry with an empty name still sends "Ann".
    co_await names.save(credential.fullName, credential.user);
    const auto token = identityTokenText(credential.identityToken);
    if (!token)
        co_return Attempt{Attempt::Kind::NoToken, std::nullopt, std::nullopt};
    const QString name = co_await names.name(credential.fullName, credential.user);
    if (sending)
        sending();
    APIResult<SignInOutcome> result = co_await auth.signInWithApple(*token, rawNonce, name, deviceName, platform);
    if (!result)
        co_return Attempt{Attempt::Kind::Failed, std::nullopt, result.error()};
    // Reached only after success; a failed attempt leaves the name for the next one.
    co_await names.remove(credential.user);
    co_return Attempt{Attempt::Kind::SignedIn, std::move(result).value(), std::nullopt};
}

} // namespace AppleSignIn
