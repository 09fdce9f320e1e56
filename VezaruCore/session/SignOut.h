#pragma once
#include "net/APIClient.h"
#include "session/Session.h"
#include "session/SessionStore.h"

#include <QCoroTask>

// The server half of signing out: the logout of one seat token (queued when it
// does not go through, and retried at the next launch) and the revocation of
// every device of a client. Each call uses a fresh client of its own.
namespace SignOut {

struct Result
{
    enum class Kind { Failed, Done, AlreadySignedOut, Unreachable };
    Kind kind = Kind::Done;
    QString message; // Failed only: the error's sentence, possibly empty

    static Result failed(const QString &message) { return {Kind::Failed, message}; }
    static Result of(Kind kind) { return {kind, {}}; }
    // The token may still be valid on the server.
    bool mayStillBeValid() const { return kind == Kind::Failed || kind == Kind::Unreachable; }
    bool operator==(const Result &) const = default;
};

// One server logout of `token` at `baseURL`; a base URL that is no URL is nothing to tell.
QCoro::Task<Result> logout(QString token, QString baseURL, APIClient::Options options = {});
// The logout of the session's token, queued in the store when it may still be valid.
QCoro::Task<Result> run(Session session, SessionStore store, APIClient::Options options = {});
// Signs out every device of the session's client. Never queued.
QCoro::Task<Result> revokeAllDevices(Session session, APIClient::Options options = {});
// Sends the queued logouts again, one at a time; keeps those that still may be
// valid, and any that were queued meanwhile.
QCoro::Task<> retryPending(SessionStore store, APIClient::Options options = {});

} // namespace SignOut
