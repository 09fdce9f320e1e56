/*
 * Sets up a manual clock, a server that runs on it and a client for that server, in that order,
 * since each needs the one before. Both public constructors delegate to the private one, which
 * stops the run if the server cannot listen. The raw helpers build on each other: post() goes
 * through send(), and send() through call().
 */
#include "StandinHarness.h"

#include "StandinTeam.h"

#include <QJsonDocument>

StandinHarness::StandinHarness() : StandinHarness(std::make_unique<ManualClock>())
{ }

StandinHarness::StandinHarness(const QDateTime &now, const QTimeZone &zone)
    : StandinHarness(std::make_unique<ManualClock>(now, zone))
{ }

StandinHarness::StandinHarness(std::unique_ptr<ManualClock> manual)
    : clock(std::move(manual)), server(std::make_unique<StandinServer>(clock.get()))
{
    if (!server->listen(0))
        qFatal("the stand-in did not start: %s", qPrintable(server->errorString()));
    token = server->state().seededSeatToken();
    api = client(server->baseUrl());
}

// Members go in reverse order of declaration, so the client is destroyed before the server, and
// the server before the clock they point to.
StandinHarness::~StandinHarness() = default;

std::unique_ptr<APIClient> StandinHarness::client(const QUrl &base) const
{
    APIClient::Options options;
    options.clock = clock.get();
    // The lambda reads the token member itself, so it returns whatever a test has swapped in; the
    // harness must therefore outlive the client.
    return std::make_unique<APIClient>(
        base, [this] { return token; }, options);
}

std::shared_ptr<LiveTeamAPI> StandinHarness::teamAPI() const
{
    const QString person = server->state().seededPersonToken();
    return std::make_shared<LiveTeamAPI>(server->baseUrl(), [person] { return person; });
}

FakeTeamState &StandinHarness::team()
{
    return StandinTeam::of(*server)->state();
}

WireAnswer StandinHarness::call(const QByteArray &method, const QString &path, const QString &bearer,
                                const QByteArray &body, const Headers &headers)
{
    QNetworkRequest request(server->baseUrl().resolved(QUrl(path)));
    request.setRawHeader("x-kq", "1");
    request.setRawHeader("Accept", "application/json");
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    if (method == "POST")
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Set last, because setRawHeader replaces an earlier value of the same name.
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    return exchange(m_nam, request, method, body);
}

WireAnswer StandinHarness::send(const QByteArray &method, const QString &path, const QByteArray &body, bool signedIn)
{
    // An empty bearer makes call() leave out the Authorization header altogether.
    return call(method, path, signedIn ? token : QString(), body);
}

WireAnswer StandinHarness::post(const QString &name, const QJsonObject &body)
{
    return send("POST", QStringLiteral("/api/dash/") + name, QJsonDocument(body).toJson());
}
