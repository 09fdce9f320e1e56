#pragma once
#include "StandinExchange.h"
#include "StandinState.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class QHttpServerRequest;
class StandinHttp;

// The local stand-in of the hosted service. Binds 127.0.0.1 only. Routes are
// added per area by the register functions of Routes.h.
class StandinServer : public QObject
{
    Q_OBJECT
public:
    // Who may call a route: anyone, a signed-in seat (bearer seat token), or a
    // person (bearer person token, for provisioning and account calls).
    enum class Access { Open, Seat, Person };
    using Handler = std::function<StandinReply(const StandinRequest &)>;

    struct LogEntry
    {
        QByteArray method;
        QString path;
        QString query;
        bool bearer = false; // an Authorization: Bearer header came (its value is never kept)
        int status = 0;
    };

    explicit StandinServer(QObject *parent = nullptr);
    // Dates in the seed are served relative to this clock's today.
    explicit StandinServer(Clock *clock, QObject *parent = nullptr);
    ~StandinServer() override;

    // Binds 127.0.0.1 only; port 0 picks a free one. Returns the port or 0.
    quint16 listen(quint16 port = 0);
    QUrl baseUrl() const;
    QString errorString() const { return m_error; }

    StandinState &state() { return m_state; }
    const StandinState &state() const { return m_state; }

    // Adds a route. `pattern` is a whole path; a segment "{name}" matches any one
    // segment and lands in StandinRequest::params. The query is not part of it.
    void route(const QByteArray &method, const QString &pattern, Access access, Handler handler);

    // Test hooks.
    // The next `times` requests to `path` answer `status` with `body`, before any
    // routing or sign-in check. A path with "?" must match path and query exactly.
    void scriptReply(const QString &path, int status, const QByteArray &body, int times = 1);
    void clearScripts() { m_scripts.clear(); }
    // The next request to `path` is served (what it changes is kept) but never
    // answered: the service stops right there, closing its port and every
    // connection, as when it goes down between storing and answering.
    void stopAfterServing(const QString &path);
    // Whether a request to `path` is the one to stop after; the HTTP layer asks.
    bool takeStop(const QString &path);
    // Requests to `path` (no query) are served but their answers wait, as on a
    // slow line, until releaseHeld() writes them in the order they came.
    void holdAnswers(const QString &path) { m_holdPath = path; }
    void releaseHeld();
    bool holds(const QString &path) const { return !m_holdPath.isEmpty() && m_holdPath == path; }
    QList<LogEntry> requestLog() const { return m_log; }
    void clearRequestLog() { m_log.clear(); }

    // Answers one request; the HTTP layer calls it.
    StandinReply serve(const QHttpServerRequest &request);

Q_SIGNALS:
    void requestServed(const StandinServer::LogEntry &entry);
    // A sign-in link the real service would have e-mailed to `address`.
    void linkMailed(const QString &address, const QString &link);

private:
    struct Route
    {
        QByteArray method;
        QStringList segments;
        Access access;
        Handler handler;
    };
    struct Script
    {
        int status;
        QByteArray body;
        int remaining;
    };

    StandinReply dispatch(StandinRequest &request);
    std::optional<StandinReply> scripted(const StandinRequest &request);
    bool authorize(StandinRequest &request, Access access) const;

    StandinState m_state;
    std::unique_ptr<StandinHttp> m_http;
    QList<Route> m_routes;
    QHash<QString, Script> m_scripts;
    QList<LogEntry> m_log;
    QString m_error;
    QString m_stopAfter;
    QString m_holdPath;
    quint16 m_port = 0;
    bool m_seeded = false;
};

Q_DECLARE_METATYPE(StandinServer::LogEntry)
