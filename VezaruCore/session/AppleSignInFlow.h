#pragma once
#include "session/AppleNameCache.h"
#include "session/AppleSignIn.h"
#include "session/AuthService.h"

#include <functional>

// The Apple sign-in after an authorisation gave a credential: keeps the name
// Apple gave (it gives it once), refuses a missing identity token before any
// request, sends the kept name when this credential has none, and forgets the
// name once a sign-in has succeeded.
namespace AppleSignIn {

struct Attempt
{
    enum class Kind { SignedIn, NoToken, Failed };
    Kind kind;
    std::optional<SignInOutcome> outcome; // SignedIn
    std::optional<APIError> error; // Failed
};

// `sending` runs just before the request goes out (after the token check).
QCoro::Task<Attempt> signIn(AuthService auth, AppleNameCache names, Credential credential, QString rawNonce,
                            QString deviceName, QString platform, std::function<void()> sending = {});

} // namespace AppleSignIn
