/*
 * Tells the server about sign-outs and turns its answers into a Result. Both kinds of request go
 * through send(), which makes a client for one call, and resultOf(), which sorts the errors. run()
 * queues a logout that may not have taken effect, and retryPending() works through that queue
 * later, so mayStillBeValid() decides what is kept in both.
 */
#include "session/SignOut.h"

#include <QSet>

namespace SignOut {

namespace {

std::optional<QUrl> serverURL(const QString &baseURL)
{
    const QUrl url(baseURL, QUrl::StrictMode);
    // Text such as "host/path" can parse as a valid relative URL, so the scheme and host are
    // checked separately.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

Result resultOf(const APIResult<JSONValue> &reply)
{
    if (reply)
        return Result::of(Result::Kind::Done);
    const APIError &error = reply.error();
    switch (error.kind()) {
    // An unauthorized answer means the token no longer works, so the logout has nothing left to do
    // and is not queued.
    case APIError::Kind::Unauthorized:
        return Result::of(Result::Kind::AlreadySignedOut);
    case APIError::Kind::Offline:
    case APIError::Kind::Unreachable:
        return Result::of(Result::Kind::Unreachable);
    default:
        return Result::failed(error.message());
    }
}

QCoro::Task<Result> send(QUrl base, QString token, QString path, JSONValue::Object body, APIClient::Options options)
{
    auto api = std::make_shared<APIClient>(
        base, [token] { return token; }, options);
    // Awaited on its own line: GCC 12 has mishandled temporaries of an await
    // inside a co_return's call.
    const auto answer = co_await api->post(path, body);
    co_return resultOf(answer);
}

} // namespace

QCoro::Task<Result> logout(QString token, QString baseURL, APIClient::Options options)
{
    const auto base = serverURL(baseURL);
    // Done rather than Failed, so that run() does not queue an entry that could never be sent and
    // retryPending() drops it.
    if (!base)
        co_return Result::of(Result::Kind::Done); // no server to tell
    const JSONValue::Object empty;
    co_return co_await send(*base, token, QStringLiteral("/auth/logout"), empty, options);
}

QCoro::Task<Result> run(Session session, SessionStore store, APIClient::Options options)
{
    const Result result = co_await logout(session.token, session.baseURL, options);
    if (result.mayStillBeValid())
        co_await store.addPendingLogout(session.token, session.baseURL);
    co_return result;
}

QCoro::Task<Result> revokeAllDevices(Session session, APIClient::Options options)
{
    const auto base = serverURL(session.baseURL);
    if (!base)
        co_return Result::failed(QString());
    // Outside the co_await: GCC 12 mishandles brace lists and lambdas inside one.
    const JSONValue::Object body{{QStringLiteral("all"), true}};
    co_return co_await send(*base, session.token, QStringLiteral("/api/dash/device-revoke"), body, options);
}

QCoro::Task<> retryPending(SessionStore store, APIClient::Options options)
{
    // The list's lock is held only for this read, not during the network calls below, so other
    // logouts can be queued in the meantime.
    const QList<PendingLogout> queued = co_await store.pendingLogouts();
    if (queued.isEmpty())
        co_return;
    QList<PendingLogout> kept;
    for (const PendingLogout &entry : queued) {
        const Result result = co_await logout(entry.token, entry.baseURL, options);
        if (result.mayStillBeValid())
            kept.append(entry);
    }
    QSet<QString> tried;
    for (const PendingLogout &entry : queued)
        tried.insert(entry.token);
    // Read again and merge in one step: logouts queued while this ran stay.
    const SessionStore::ListChange merge = [kept, tried](const QList<PendingLogout> &current) {
        QList<PendingLogout> merged = kept;
        for (const PendingLogout &entry : current) {
            if (!tried.contains(entry.token))
                merged.append(entry);
        }
        return merged;
    };
    co_await store.changePendingLogouts(merge);
}

} // namespace SignOut
