#pragma once
#include "StandinServer.h"
#include "StandinWire.h"
#include "base/Clock.h"
#include "demo/FakeTeamState.h"
#include "groups/LiveTeamAPI.h"
#include "net/APIClient.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QTimeZone>

#include <memory>

// The in-process stand-in on a manual clock, listening on a free port, with a
// service client signed in as the seeded seat and raw HTTP helpers for tests
// of the routes themselves.
class StandinHarness
{
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    // At the manual clock's own default instant, in UTC.
    StandinHarness();
    explicit StandinHarness(const QDateTime &now, const QTimeZone &zone = QTimeZone::utc());
    ~StandinHarness();
    Q_DISABLE_COPY_MOVE(StandinHarness)

    StandinState &state() { return server->state(); }
    QUrl baseUrl() const { return server->baseUrl(); }

    // Another service client on the clock for `base`, sending `token`.
    std::unique_ptr<APIClient> client(const QUrl &base) const;
    // The team service as the seeded person, and the stand-in's team state behind it.
    std::shared_ptr<LiveTeamAPI> teamAPI() const;
    FakeTeamState &team();

    // One request as the service client would send it (its fixed headers, JSON on
    // POST), with `bearer` unless empty, and any `headers` on top.
    WireAnswer call(const QByteArray &method, const QString &path, const QString &bearer = {},
                    const QByteArray &body = {}, const Headers &headers = {});
    // A request with `token` as bearer, or with none when not signed in.
    WireAnswer send(const QByteArray &method, const QString &path, const QByteArray &body = {}, bool signedIn = true);
    // A write to "/api/dash/<name>" as the seeded seat.
    WireAnswer post(const QString &name, const QJsonObject &body);
    int requests(const QByteArray &method, const QString &path) const { return countRequests(*server, path, method); }

    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<StandinServer> server;
    QString token; // the seat token of `api` and `send`; tests may swap it
    std::unique_ptr<APIClient> api;

private:
    explicit StandinHarness(std::unique_ptr<ManualClock> manual);

    QNetworkAccessManager m_nam;
};
