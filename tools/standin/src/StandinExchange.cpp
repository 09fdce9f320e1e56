/*
 * Parses request bodies and builds the JSON replies route handlers return. error builds on json,
 * and dash wraps its data and goes through conditional, which tags the bytes and may turn the
 * reply into a 304. No state is kept between calls.
 */
#include "StandinExchange.h"

#include <QCryptographicHash>
#include <QJsonDocument>

QJsonObject StandinRequest::jsonBody(bool *ok) const
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // Valid JSON that is an array counts as a failure too, and the caller then gets an empty
    // object.
    const bool isObject = error.error == QJsonParseError::NoError && doc.isObject();
    if (ok)
        *ok = isObject;
    return isObject ? doc.object() : QJsonObject();
}

StandinReply StandinReply::json(const QJsonObject &object, int status)
{
    StandinReply reply;
    reply.status = status;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

StandinReply StandinReply::error(int status, const QString &reason, const QString &message)
{
    QJsonObject body{{QStringLiteral("error"), message}};
    if (!reason.isEmpty())
        body.insert(QStringLiteral("reason"), reason);
    return json(body, status);
}

QByteArray StandinReply::entityTag(const QByteArray &body)
{
    const QByteArray digest = QCryptographicHash::hash(body, QCryptographicHash::Sha256);
    // The first 16 of the digest's 32 bytes give 32 hex digits, 34 characters with the quotes.
    return '"' + digest.left(16).toHex() + '"';
}

namespace {
// If-None-Match uses the weak comparison: "W/" prefixes do not matter.
bool tagListMatches(const QByteArray &header, const QByteArray &tag)
{
    // Splitting at commas suits these tags, which hold only hex digits and quotes.
    for (QByteArray candidate : header.split(',')) {
        candidate = candidate.trimmed();
        if (candidate == "*")
            return true;
        if (candidate.startsWith("W/"))
            candidate = candidate.mid(2);
        if (candidate == tag)
            return true;
    }
    return false;
}
} // namespace

StandinReply StandinReply::conditional(const StandinRequest &request, const QJsonObject &object)
{
    StandinReply reply = json(object);
    // QJsonObject keeps its keys sorted, so equal data gives equal bytes and the same tag.
    const QByteArray tag = entityTag(reply.body);
    reply.headers.emplaceBack("ETag", tag);
    // The client keeps its own snapshot; make any cache in between ask again.
    reply.headers.emplaceBack("Cache-Control", "private, no-cache");
    const QByteArray wanted = request.header("if-none-match");
    if (!wanted.isEmpty() && tagListMatches(wanted, tag)) {
        // ETag and Cache-Control stay on the 304; the empty content type makes StandinHttp send no
        // body.
        reply.status = 304;
        reply.body.clear();
        reply.contentType.clear();
    }
    return reply;
}

StandinReply StandinReply::dash(const StandinRequest &request, const QJsonValue &data)
{
    return conditional(request, QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("data"), data}});
}
