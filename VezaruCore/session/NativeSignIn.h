#pragma once
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

class APIError;

// Browser sign-in with a proof key: the pending record, the start page, the
// callback the browser returns through the "vezaru" scheme and what it means.
namespace NativeSignIn {

// The longest time from starting a browser sign-in to its callback, seconds.
inline constexpr int maxAge = 1800;

// The service's built-in web application.
QUrl webBase();
// The base of the sign-in page and the person service: the built-in web host
// while the API base is the built-in one, else the API base itself (local servers).
QUrl webBaseFor(const QUrl &apiBase);

struct Pending
{
    QString verifier; // 32 random bytes, base64url
    QString state; // 24 random bytes, base64url
    QDateTime createdAt;

    // A fresh record with new random verifier and state.
    static Pending make(const QDateTime &now);
    QString challenge() const;

    bool operator==(const Pending &) const = default;

    // {"verifier", "state", "createdAt": seconds since 2001-01-01 UTC}.
    QByteArray encoded() const;
    static std::optional<Pending> decoded(const QByteArray &bytes);
};

// The sign-in page: webBase + "auth/native" with challenge, state and device.
std::optional<QUrl> startURL(const QUrl &webBase, const Pending &pending, const QString &deviceName);

// What a "vezaru://signin" callback of the browser sign-in says.
struct Callback
{
    enum class Kind { Code, Failed };
    Kind kind;
    QString value; // the code, or the service's code word
    QString state;

    bool operator==(const Callback &) const = default;

    // None when the URL is not a well-formed browser sign-in callback.
    static std::optional<Callback> parse(const QUrl &url);
};

// What to do with a callback.
struct Verdict
{
    enum class Kind { Exchange, Failed, StateMismatch, Expired, Cancelled };
    Kind kind;
    QString code; // Exchange: the one-time code; Failed: the code word
    QString verifier; // Exchange only

    bool operator==(const Verdict &) const = default;

    static Verdict exchange(const QString &code, const QString &verifier) { return {Kind::Exchange, code, verifier}; }
    static Verdict failed(const QString &word) { return {Kind::Failed, word, {}}; }
    static Verdict of(Kind kind) { return {kind, {}, {}}; }
};

// Accepts a callback only for the pending record whose state it carries
// (compared in constant time) and, for a code, within maxAge of its start.
Verdict verdict(const Callback &callback, const std::optional<Pending> &pending, const QDateTime &now);

// The code word of a failed exchange.
QString code(const APIError &error);
// The person's sentence for a code word.
QString message(const QString &word);

} // namespace NativeSignIn
