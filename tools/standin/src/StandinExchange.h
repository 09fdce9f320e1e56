#pragma once
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <utility>

// One request as a route handler sees it.
struct StandinRequest
{
    QByteArray method; // "GET", "POST", ...
    QString path; // without the query
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QHash<QString, QString> params; // "{name}" segments of the matched route
    QString deviceId; // set for callers with a seat token
    QString personId; // set for callers with a seat or person token
    QHostAddress peer; // where the request came from

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    // The body as a JSON object; false in *ok when it is not one.
    QJsonObject jsonBody(bool *ok = nullptr) const;
};

// One answer of a route handler.
struct StandinReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<std::pair<QByteArray, QByteArray>> headers;

    static StandinReply json(const QJsonObject &object, int status = 200);
    // The service's error body {"reason", "error"}; an empty reason is left out.
    static StandinReply error(int status, const QString &reason, const QString &message);
    // A read under "/api/dash/": the {"ok", "data"} envelope with a strong entity
    // tag of the exact bytes sent, and 304 without a body when the caller's
    // If-None-Match names that tag.
    static StandinReply dash(const StandinRequest &request, const QJsonValue &data);
    // Any JSON object read with the same entity tag handling.
    static StandinReply conditional(const StandinRequest &request, const QJsonObject &object);
    // The strong entity tag of a body, quotes included.
    static QByteArray entityTag(const QByteArray &body);
};
