/*
 * Reduces an APIError from the code exchange to one of the few words that message() has a sentence
 * for. A rejection is judged by its reason, other errors by their kind alone, and whatever is not
 * recognised becomes "failed".
 */
#include "net/APIError.h"
#include "session/NativeSignIn.h"

namespace NativeSignIn {

QString code(const APIError &error)
{
    switch (error.kind()) {
    case APIError::Kind::Rejected: {
        // For the person these reasons all come to the same thing, starting again: "used" gives
        // "expired", and so the sentence about taking too long.
        static const QStringList expiredReasons
            = {QStringLiteral("expired"), QStringLiteral("used"),    QStringLiteral("bad-code"),
               QStringLiteral("code"),    QStringLiteral("invalid"), QStringLiteral("not-found")};
        static const QStringList stateReasons
            = {QStringLiteral("verifier"), QStringLiteral("challenge"), QStringLiteral("state")};
        const QString &reason = error.reason();
        if (expiredReasons.contains(reason))
            return QStringLiteral("expired");
        if (stateReasons.contains(reason))
            return QStringLiteral("state");
        if (reason == QLatin1String("disposable"))
            return QStringLiteral("disposable");
        return QStringLiteral("failed");
    }
    case APIError::Kind::Unauthorized:
        return QStringLiteral("expired");
    case APIError::Kind::RateLimited:
        return QStringLiteral("rate");
    // Both kinds share the sentence that asks to check the connection.
    case APIError::Kind::Offline:
    case APIError::Kind::Unreachable:
        return QStringLiteral("offline");
    default:
        return QStringLiteral("failed");
    }
}

} // namespace NativeSignIn
