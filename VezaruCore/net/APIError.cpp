/*
 * Turns the ways a service call can fail into one error value. A failed exchange goes through
 * from(), a status outside 2xx through forStatus(), and a 2xx body that says no through refusal();
 * from the last two, an empty optional means the caller may go on. TransportFailure sorts network
 * failures first, which decides between offline and unreachable and also tells the hedged read
 * whether another connection is worth trying. The kind decides which of the stored fields carry
 * meaning, and comparison, display text and debug output follow it.
 */
#include "net/APIError.h"

#include "base/JSONValue.h"

#include <QDebug>

bool TransportFailure::meansOffline() const
{
    if (judged)
        return judged->kind() == APIError::Kind::Offline;
    // Comes before the code and `disconnected`, so a cancelled exchange does not count as offline
    // even if the network was down too.
    if (cancelled)
        return false;
    // A host that cannot be found is not proof of being offline (the name may
    // be wrong or its server gone): unless the system reports no network, it
    // is "could not reach".
    switch (code) {
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return true;
    default:
        // A timeout with `disconnected` set therefore counts as offline, and isConnectionLevel()
        // then turns it down.
        return disconnected;
    }
}

bool TransportFailure::isConnectionLevel() const
{
    // Ruled out before the code is looked at: a refused connection with no network at all must not
    // retire a lane or send a copy.
    if (judged || cancelled || meansOffline())
        return false;
    switch (code) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::SslHandshakeFailedError:
        return true;
    // A host that was not found ends up here, so a read does not answer it with an immediate
    // second try.
    default:
        return false;
    }
}

APIError APIError::conflict(const QString &message)
{
    APIError e(Kind::Conflict);
    e.m_text = message;
    return e;
}

APIError APIError::rejected(const QString &reason, const QString &message)
{
    APIError e(Kind::Rejected);
    e.m_reason = reason;
    e.m_text = message;
    return e;
}

APIError APIError::server(int status)
{
    APIError e(Kind::Server);
    e.m_status = status;
    return e;
}

APIError APIError::decoding(const QString &what)
{
    APIError e(Kind::Decoding);
    // Shares its field with the service's sentence, so message() must not return this text for
    // Decoding.
    e.m_text = what;
    return e;
}

APIError APIError::unauthorized()
{
    return APIError(Kind::Unauthorized);
}
APIError APIError::rateLimited()
{
    return APIError(Kind::RateLimited);
}
APIError APIError::offline()
{
    return APIError(Kind::Offline);
}
APIError APIError::unreachable()
{
    return APIError(Kind::Unreachable);
}

APIError APIError::from(const TransportFailure &failure)
{
    if (failure.judged)
        return *failure.judged;
    // A cancelled exchange ends as unreachable, since no kind stands for cancellation.
    return failure.meansOffline() ? offline() : unreachable();
}

namespace {
// "reason" and "error" of a body, each only when it is a JSON string.
struct ErrorBody
{
    // Unset is kept apart from empty: the callers fill in their own code only when no text reason
    // was given.
    std::optional<QString> reason;
    QString message;
};

ErrorBody readErrorBody(const JSONValue &body)
{
    ErrorBody out;
    if (const JSONValue *reason = body.find(QStringLiteral("reason")))
        out.reason = reason->stringValue();
    if (const JSONValue *message = body.find(QStringLiteral("error")))
        out.message = message->stringValue().value_or(QString());
    return out;
}

JSONValue parsed(const QByteArray &body)
{
    return JSONValue::fromJson(body).toOptional().value_or(JSONValue());
}
} // namespace

std::optional<APIError> APIError::forStatus(int status, const QByteArray &body)
{
    if (status >= 200 && status <= 299)
        return std::nullopt;
    // Fixed answers first: their bodies are not worth parsing.
    if (status == 429)
        return rateLimited();
    if (status == 401)
        return unauthorized();
    if (status >= 500)
        return server(status);
    const ErrorBody read = readErrorBody(parsed(body));
    // A 409 is a conflict unless its reason says otherwise: with the reason "busy" it becomes
    // rejected("busy").
    if (status == 409 && (!read.reason || *read.reason == QLatin1String("conflict")))
        return conflict(read.message);
    // Takes every status left over, redirects included. A 404 without a text reason gives
    // "http404".
    return rejected(read.reason.value_or(QLatin1String("http") + QString::number(status)), read.message);
}

std::optional<APIError> APIError::refusal(const JSONValue &body)
{
    const JSONValue *ok = body.find(QStringLiteral("ok"));
    // Only a real boolean false refuses. A missing "ok", or one holding 0 or the text "false",
    // lets the body through.
    if (!ok || ok->boolValue() != false)
        return std::nullopt;
    const ErrorBody read = readErrorBody(body);
    return rejected(read.reason.value_or(QStringLiteral("bad")), read.message);
}

std::optional<APIError> APIError::refusal(const QByteArray &body)
{
    return refusal(parsed(body));
}

QString APIError::message() const
{
    // There is no default label, so a compiler can warn when a new kind has no sentence here.
    switch (m_kind) {
    case Kind::Conflict:
        return m_text.isEmpty() ? QStringLiteral("This changed somewhere else. Refreshing.") : m_text;
    case Kind::Rejected:
        return m_text.isEmpty() ? QStringLiteral("That did not go through.") : m_text;
    case Kind::Server:
        return QStringLiteral("The service had a problem on its side.");
    case Kind::Decoding:
        return QStringLiteral("Something came back in a shape this app does not understand.");
    case Kind::Unauthorized:
        return QStringLiteral("You were signed out. Sign in again to continue.");
    case Kind::RateLimited:
        return QStringLiteral("Going a little fast. Trying again in a moment.");
    case Kind::Offline:
        return QStringLiteral("You are offline.");
    case Kind::Unreachable:
        return QStringLiteral("Could not reach Vezaru just now.");
    }
    return {};
}

bool APIError::operator==(const APIError &other) const
{
    if (m_kind != other.m_kind)
        return false;
    // Compares just the fields its kind fills; the kinds under default carry no data and are equal
    // once the kind matches.
    switch (m_kind) {
    case Kind::Conflict:
    case Kind::Decoding:
        return m_text == other.m_text;
    case Kind::Rejected:
        return m_reason == other.m_reason && m_text == other.m_text;
    case Kind::Server:
        return m_status == other.m_status;
    default:
        return true;
    }
}

QDebug operator<<(QDebug debug, const APIError &error)
{
    // Puts the caller's spacing back on return, which the nospace() below would otherwise change
    // for whatever is printed next.
    QDebugStateSaver saver(debug);
    debug.nospace();
    switch (error.kind()) {
    case APIError::Kind::Conflict:
        return debug << "conflict(" << error.serviceMessage() << ")";
    case APIError::Kind::Rejected:
        return debug << "rejected(" << error.reason() << ", " << error.serviceMessage() << ")";
    case APIError::Kind::Server:
        return debug << "server(" << error.status() << ")";
    case APIError::Kind::Decoding:
        return debug << "decoding(" << error.decodingDetail() << ")";
    case APIError::Kind::Unauthorized:
        return debug << "unauthorized";
    case APIError::Kind::RateLimited:
        return debug << "rateLimited";
    case APIError::Kind::Offline:
        return debug << "offline";
    case APIError::Kind::Unreachable:
        return debug << "unreachable";
    }
    return debug;
}
