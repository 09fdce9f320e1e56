/*
 * Serves HTTP on the loopback address and passes requests to registered route handlers.
 * StandinHttp receives a request and calls serve, which copies it into a StandinRequest, has
 * dispatch answer it and logs the outcome. dispatch tries scripted replies first, then the routes
 * in order of registration, checking the token before the handler runs. StandinHttp then writes
 * the reply, holds it back, or drops all connections, as tests have asked. The constructor loads
 * the seed and registers the routes, and listen must follow before requests can come in.
 */
#include "StandinServer.h"

#include "Routes.h"
#include "base/Clock.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QPointer>
#include <QTcpSocket>

#include <memory>
#include <vector>

// The HTTP layer: hands every request to StandinServer::serve and writes the answer.
class StandinHttp final : public QAbstractHttpServer
{
public:
    explicit StandinHttp(StandinServer *owner) : m_owner(owner) { }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        // Asked before serve, so a stop set by a slot of requestServed waits for a later request.
        const bool stopping = m_owner->takeStop(request.url().path());
        const StandinReply reply = m_owner->serve(request);
        // The request has been carried out and logged by now; the client just sees its connection
        // break.
        if (stopping) {
            stop();
            return true;
        }
        const auto status = static_cast<QHttpServerResponse::StatusCode>(reply.status);
        auto response = std::make_unique<QHttpServerResponse>(
            reply.contentType.isEmpty() ? QHttpServerResponse(status)
                                        : QHttpServerResponse(reply.contentType, reply.body, status));
        for (const auto &[name, value] : reply.headers)
            response->addHeader(name, value);
        // Held after serving: the handler's changes are already made, and only the answer waits
        // for releaseHeld.
        if (m_owner->holds(request.url().path())) {
            m_held.push_back({QPointer<QTcpSocket>(socket), std::move(response),
                              std::make_unique<QHttpServerResponder>(makeResponder(request, socket))});
            return true;
        }
        response->write(makeResponder(request, socket));
        // Out now, not at the event loop's next turn: the next request's work
        // (the drafts' read takes tens of ms) would hold a finished answer.
        socket->flush();
        return true;
    }
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

public:
    void releaseHeld()
    {
        // Taken out of the member first, so an answer held while these are written lands in the
        // new list and does not upset the loop.
        std::vector<Held> held = std::move(m_held);
        m_held.clear();
        for (Held &one : held) {
            // The socket may have gone while the answer was held; its entry is then dropped
            // unwritten.
            if (one.socket)
                one.response->write(std::move(*one.responder));
        }
    }

private:
    struct Held
    {
        QPointer<QTcpSocket> socket; // gone when the client hung up meanwhile
        std::unique_ptr<QHttpServerResponse> response;
        std::unique_ptr<QHttpServerResponder> responder;
    };
    std::vector<Held> m_held;
private:
    // Closes the port and drops every connection, answered or not.
    void stop()
    {
        // Closing a server only ends listening, so its open connections are aborted one by one;
        // abort discards data not yet sent.
        for (QTcpServer *server : servers()) {
            server->close();
            for (QTcpSocket *connection : server->findChildren<QTcpSocket *>())
                connection->abort();
        }
    }

    // Not owned: the server owns this object through m_http and so outlives it.
    StandinServer *m_owner;
};

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "OTHER";
    }
}

// Keeps empty pieces: "/auth/logout" gives "", "auth", "logout". A slash at the end adds a piece,
// so that path does not match the pattern without it.
QStringList segmentsOf(const QString &path)
{
    return path.split(QLatin1Char('/'));
}

// Compares piece by piece. "/a/{id}" takes "/a/7" with id = "7", but not "/a/", as a parameter may
// not be empty. *params is written on success only.
bool matches(const QStringList &pattern, const QStringList &path, QHash<QString, QString> *params)
{
    if (pattern.size() != path.size())
        return false;
    QHash<QString, QString> found;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString &p = pattern[i];
        if (p.size() > 2 && p.startsWith(QLatin1Char('{')) && p.endsWith(QLatin1Char('}'))) {
            if (path[i].isEmpty())
                return false;
            found.insert(p.mid(1, p.size() - 2), path[i]);
        } else if (p != path[i]) {
            return false;
        }
    }
    *params = found;
    return true;
}

// The token of an "Authorization: Bearer <token>" header, or empty.
QString bearerToken(const StandinRequest &request)
{
    const QByteArray value = request.header("authorization").trimmed();
    // The scheme's case does not matter. The value is trimmed, so "Bearer" with no token is 6
    // characters long and counts as no token.
    if (value.size() < 7 || qstrnicmp(value.constData(), "bearer ", 7) != 0)
        return {};
    return QString::fromUtf8(value.mid(7).trimmed());
}

} // namespace

StandinServer::StandinServer(QObject *parent) : StandinServer(Clock::system(), parent)
{ }

StandinServer::StandinServer(Clock *clock, QObject *parent)
    : QObject(parent), m_state(clock), m_http(std::make_unique<StandinHttp>(this))
{
    // A failed load does not stop construction; listen then returns 0 and m_error holds the
    // reason.
    m_seeded = m_state.loadSeed(&m_error);
    // Order counts where patterns overlap: dispatch takes the first match for the method, so a
    // "{name}" pattern would hide a literal one registered after it.
    registerDashRoutes(*this);
    registerAuthRoutes(*this);
    registerSignInRoutes(*this);
    registerDecisionRoutes(*this);
    registerPushRoutes(*this);
    registerGoalRoutes(*this);
    registerConnectionRoutes(*this);
    registerTeamRoutes(*this);
    registerNewGoalRoutes(*this);
    registerGoalCloseRoutes(*this);
    registerStepAddRoutes(*this);
    registerPersonRoutes(*this);
    registerChatRoutes(*this);
    registerDraftEditRoutes(*this);
}

// Defined here because deleting m_http needs the full StandinHttp type, which this file alone has.
StandinServer::~StandinServer() = default;

// Returns the port in use, or 0 on failure. Port 0 lets the system pick a free one.
quint16 StandinServer::listen(quint16 port)
{
    if (!m_seeded)
        return 0;
    m_port = m_http->listen(QHostAddress::LocalHost, port);
    if (!m_port)
        m_error = QStringLiteral("could not listen on 127.0.0.1:%1").arg(port);
    return m_port;
}

QUrl StandinServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

void StandinServer::route(const QByteArray &method, const QString &pattern, Access access, Handler handler)
{
    m_routes.append({method, segmentsOf(pattern), access, std::move(handler)});
}

void StandinServer::stopAfterServing(const QString &path)
{
    m_stopAfter = path;
}

void StandinServer::releaseHeld()
{
    // Cleared first, so requests that arrive from now on are answered at once.
    m_holdPath.clear();
    m_http->releaseHeld();
}

// Works once: the match clears the path, and later requests to it are served as usual.
bool StandinServer::takeStop(const QString &path)
{
    if (m_stopAfter.isEmpty() || m_stopAfter != path)
        return false;
    m_stopAfter.clear();
    return true;
}

// Replaces an earlier script for the same path. The path may include "?query". A count below 1 or
// a status outside 100 to 599 is ignored.
void StandinServer::scriptReply(const QString &path, int status, const QByteArray &body, int times)
{
    if (times > 0 && status >= 100 && status <= 599)
        m_scripts.insert(path, {status, body, times});
}

StandinReply StandinServer::serve(const QHttpServerRequest &http)
{
    StandinRequest request;
    request.method = methodName(http.method());
    request.path = http.url().path();
    request.query = http.query();
    // Stored in lower case because StandinRequest::header looks names up that way. Of repeated
    // headers the last one stays.
    for (const auto &[name, value] : http.headers())
        request.headers.insert(name.toLower(), value);
    request.body = http.body();
    request.peer = http.remoteAddress();

    const StandinReply reply = dispatch(request);
    // Records that a bearer token was sent, not the token itself.
    const LogEntry entry{request.method, request.path, request.query.toString(QUrl::FullyEncoded),
                         !bearerToken(request).isEmpty(), reply.status};
    m_log.append(entry);
    emit requestServed(entry);
    return reply;
}

std::optional<StandinReply> StandinServer::scripted(const StandinRequest &request)
{
    // A script for the exact query wins over one for the bare path. The query must be written in
    // its fully encoded form to match.
    const QString withQuery = request.path + QLatin1Char('?') + request.query.toString(QUrl::FullyEncoded);
    auto it = m_scripts.find(withQuery);
    if (it == m_scripts.end())
        it = m_scripts.find(request.path);
    if (it == m_scripts.end())
        return std::nullopt;
    StandinReply reply;
    reply.status = it->status;
    reply.body = it->body;
    // With times = 2 the first use leaves 1 and the second leaves 0 and removes the script. Status
    // and body are copied before, as the erase ends the iterator.
    if (--it->remaining <= 0)
        m_scripts.erase(it);
    return reply;
}

// Fills in who is calling as it checks. A seat token sets deviceId and personId and both must be
// found; the other access takes a person token and leaves deviceId empty, so dispatch notes no
// device as seen.
bool StandinServer::authorize(StandinRequest &request, Access access) const
{
    if (access == Access::Open)
        return true;
    const QString token = bearerToken(request);
    if (token.isEmpty())
        return false;
    if (access == Access::Seat) {
        request.deviceId = m_state.deviceForSeatToken(token);
        request.personId = m_state.personForDevice(request.deviceId);
        return !request.deviceId.isEmpty() && !request.personId.isEmpty();
    }
    request.personId = m_state.personForToken(token);
    return !request.personId.isEmpty();
}

StandinReply StandinServer::dispatch(StandinRequest &request)
{
    // Comes before routing and the token check, so a script can answer for a path with no route
    // and to callers who are not signed in.
    if (auto reply = scripted(request))
        return *reply;

    const QStringList path = segmentsOf(request.path);
    QByteArrayList allowed;
    for (const Route &route : std::as_const(m_routes)) {
        QHash<QString, QString> params;
        if (!matches(route.segments, path, &params))
            continue;
        // Goes on looking, since a later route may have the same path with the right method; the
        // methods passed over feed the Allow header.
        if (route.method != request.method) {
            allowed.append(route.method);
            continue;
        }
        request.params = params;
        if (!authorize(request, route.access))
            return StandinReply::error(401, QStringLiteral("unauthorized"),
                                       QStringLiteral("Sign in again to continue."));
        if (!request.deviceId.isEmpty())
            m_state.noteSeen(request.deviceId);
        // Served as the person the token names: their account, their data.
        const StandinState::Acting acting(m_state, request.personId);
        // `acting` lives until the handler has returned, so the whole reply is built under that
        // person.
        return route.handler(request);
    }
    // Filled only when the path matched under other methods, which sets a 405 apart from the 404
    // below.
    if (!allowed.isEmpty()) {
        StandinReply reply
            = StandinReply::error(405, QStringLiteral("method"), QStringLiteral("That is not allowed here."));
        reply.headers.emplaceBack("Allow", allowed.join(", "));
        return reply;
    }
    // No reason: the client then names it "http404", which is how it tells a
    // resource this account does not have.
    return StandinReply::error(404, QString(), QStringLiteral("Nothing here."));
}
