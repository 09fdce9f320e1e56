/*
 * Translates between a WatchContext and the QVariantMap that carries it, and decides what a
 * received context should do. fromMessage() rejects a map whose version, id, kind or session does
 * not pass its checks, and deliveredReply() builds on it, so only a readable session message is
 * acknowledged. step() then weighs the context against the current session, the last handled id
 * and the fingerprints of retired tokens. It changes nothing itself: the caller carries out the
 * returned step and supplies that history.
 */
#include "devices/WatchContext.h"
#include "session/SignInOutcome.h"

#include "base/Hashing.h"
#include "session/SignInLink.h"

#include <QUrl>

namespace {

QString kindName(WatchContext::Kind kind)
{
    switch (kind) {
    case WatchContext::Kind::session:
        return QStringLiteral("session");
    case WatchContext::Kind::signedOut:
        return QStringLiteral("signedOut");
    case WatchContext::Kind::delivered:
        break;
    }
    return QStringLiteral("delivered");
}

// QVariant::toLongLong would also convert text, a boolean or a double, so the stored type is
// checked before the version is compared.
bool isInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// A handed session needs the seat token prefix, a client, a device id and an https address on an
// allowed host. The host is lowercased before the lookup.
bool isUsable(const Session &session)
{
    if (!session.token.startsWith(seatTokenPrefix) || session.client.isEmpty() || session.deviceId.isEmpty())
        return false;
    const QUrl base(session.baseURL, QUrl::StrictMode);
    return base.isValid() && base.scheme() == QLatin1String("https")
        && SignInLink::allowedHosts().contains(base.host().toLower());
}

} // namespace

QVariantMap WatchContext::message() const
{
    QVariantMap map{
        {QStringLiteral("v"), version}, {QStringLiteral("id"), id}, {QStringLiteral("kind"), kindName(kind)}};
    if (kind == Kind::session)
        map.insert(QStringLiteral("session"), handed ? handed->encoded() : QByteArray());
    if (kind == Kind::signedOut)
        map.insert(QStringLiteral("paused"), paused);
    return map;
}

std::optional<WatchContext> WatchContext::fromMessage(const QVariantMap &message)
{
    const QVariant v = message.value(QStringLiteral("v"));
    if (!isInteger(v) || v.toLongLong() != version)
        return std::nullopt;
    const QVariant id = message.value(QStringLiteral("id"));
    if (id.typeId() != QMetaType::QString || id.toString().isEmpty())
        return std::nullopt;
    const QVariant kind = message.value(QStringLiteral("kind"));
    if (kind.typeId() != QMetaType::QString)
        return std::nullopt;

    const QString word = kind.toString();
    if (word == QLatin1String("signedOut")) {
        // A missing or non-boolean value reads as not paused; it does not reject the message.
        const QVariant paused = message.value(QStringLiteral("paused"));
        return signedOut(id.toString(), paused.typeId() == QMetaType::Bool && paused.toBool());
    }
    if (word == QLatin1String("delivered"))
        return delivered(id.toString());
    if (word == QLatin1String("session")) {
        const QVariant bytes = message.value(QStringLiteral("session"));
        if (bytes.typeId() != QMetaType::QByteArray)
            return std::nullopt;
        const auto handed = Session::decoded(bytes.toByteArray());
        if (!handed || !isUsable(*handed))
            return std::nullopt;
        return session(*handed, id.toString());
    }
    return std::nullopt;
}

std::optional<QVariantMap> WatchContext::deliveredReply(const QVariantMap &message, const QString &id)
{
    const auto context = fromMessage(message);
    if (!context || context->kind != Kind::session || context->id != id)
        return std::nullopt;
    return delivered(id).message();
}

// Gives the id only if the token is the one this context handed over, so a session from elsewhere
// is not linked to it.
std::optional<QString> WatchContext::contextId(const std::optional<QString> &token) const
{
    if (kind != Kind::session || !token || !handed || handed->token != *token)
        return std::nullopt;
    return id;
}

WatchContext::Step WatchContext::step(const std::optional<Session> &current, const std::optional<QString> &lastId,
                                      const QSet<QString> &retired) const
{
    // Comes first so that a repeated context does nothing. A signedOut context with id "a7" gives
    // signOut while a session exists; seen again with lastId "a7", it gives an empty step even if
    // someone has signed in since.
    if (lastId && *lastId == id)
        return {};
    switch (kind) {
    case Kind::session:
        if (!handed || (current && current->token == handed->token) || retired.contains(fingerprint(handed->token)))
            return {};
        // Carries the current session along so the caller knows which one is being replaced.
        return {Step::Kind::adopt, handed, current};
    case Kind::signedOut:
        if (current)
            return {Step::Kind::signOut, std::nullopt, std::nullopt};
        return {};
    case Kind::delivered:
        break;
    }
    return {};
}

QString WatchContext::fingerprint(const QString &token)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    sha256(hash, token.toUtf8());
    // Eight bytes of the hash become 16 hex digits. Entries in the retired set must have this same
    // form, or step() would not recognise a retired token.
    return QString::fromLatin1(hash.result().left(8).toHex());
}
