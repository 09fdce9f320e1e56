#pragma once
#include <QByteArray>
#include <QNetworkReply>
#include <QString>

#include <optional>

class JSONValue;
struct TransportFailure;

// The one error of every service call; each case carries its sentence.
class APIError
{
public:
    enum class Kind { Conflict, Rejected, Server, Decoding, Unauthorized, RateLimited, Offline, Unreachable };

    static APIError conflict(const QString &message = {});
    static APIError rejected(const QString &reason, const QString &message = {});
    static APIError server(int status);
    static APIError decoding(const QString &what);
    static APIError unauthorized();
    static APIError rateLimited();
    static APIError offline();
    static APIError unreachable();

    // Offline for the offline failures, unreachable for every other one.
    static APIError from(const TransportFailure &failure);
    // The error of an answer whose status is not 2xx; none for 2xx.
    static std::optional<APIError> forStatus(int status, const QByteArray &body);
    // A 2xx whose body is an object with "ok" exactly false is refused.
    static std::optional<APIError> refusal(const JSONValue &body);
    static std::optional<APIError> refusal(const QByteArray &body);

    Kind kind() const { return m_kind; }
    // The service's machine code of `rejected` ("busy", "http404", "bad-id").
    const QString &reason() const { return m_reason; }
    // The service's own sentence of `conflict` and `rejected`, often empty.
    const QString &serviceMessage() const { return m_text; }
    // The status of `server`.
    int status() const { return m_status; }
    // What could not be read, for `decoding`; for logs, never shown.
    const QString &decodingDetail() const { return m_text; }

    // The sentence shown to the person.
    QString message() const;
    bool isConnectionProblem() const { return m_kind == Kind::Offline || m_kind == Kind::Unreachable; }

    bool operator==(const APIError &other) const;

private:
    explicit APIError(Kind kind) : m_kind(kind) { }

    Kind m_kind;
    QString m_reason;
    QString m_text;
    int m_status = 0;
};

// How one network exchange failed before any HTTP answer could be judged.
struct TransportFailure
{
    QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError;
    // Ended by us: the caller gave up, or the other leg of a read won.
    bool cancelled = false;
    // The system said it had no network when the exchange failed.
    bool disconnected = false;
    // Set when the exchange ended for a reason of ours rather than the network's
    // (an answer that is not HTTP, a body over its limit); wins over the code.
    std::optional<APIError> judged;

    // No network at all: retrying on another connection cannot help.
    bool meansOffline() const;
    // A connection that timed out, dropped, was refused or failed its TLS
    // handshake: its lane is replaced, and a read tries once more at once.
    bool isConnectionLevel() const;
};

QDebug operator<<(QDebug debug, const APIError &error);
