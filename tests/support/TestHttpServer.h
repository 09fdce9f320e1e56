#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// A scriptable HTTP/1.1 server on 127.0.0.1 for tests of the transport. It
// answers each request from a per-path script: any status, headers and body,
// with the head held back, the body stalled after the head, or the connection
// dropped without an answer. It counts connections and requests and keeps
// every request it got.
class TestHttpServer : public QObject
{
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query, as sent
        QByteArray path; // without the query
        Headers headers;
        QByteArray body;
        int connection = 0; // 1-based number of the connection it came on

        // The first header of that name (case-insensitive), or empty.
        QByteArray header(const QByteArray &name) const;
        bool hasHeader(const QByteArray &name) const;
    };

    // Delays are in milliseconds; `held` (-1) waits for release().
    static constexpr int held = -1;

    struct Response
    {
        int status = 200;
        Headers headers;
        QByteArray body;
        int headDelayMs = 0; // before the status line goes out
        int bodyDelayMs = 0; // between the head and the body
        bool drop = false; // close the connection instead of answering
        bool announceLength = true; // send Content-Length (else the body ends with the connection)
        bool chunked = false; // send the body in chunked transfer encoding, length unannounced
        // Sent as the whole answer in place of status line, headers and body;
        // then the connection closes (a broken or cut-off answer).
        QByteArray raw;

        static Response json(int status, const QByteArray &body);
        static Response dropConnection();
        static Response rawThenClose(const QByteArray &bytes);
        Response &header(const QByteArray &name, const QByteArray &value);
        Response &holdHead(int ms = held);
        Response &stallBody(int ms = held);
    };
    using Handler = std::function<Response(const Request &)>;

    explicit TestHttpServer(QObject *parent = nullptr);
    ~TestHttpServer() override;

    // Listens on 127.0.0.1 on a free port; false when that failed.
    bool listen();
    quint16 port() const;
    QUrl baseUrl() const;

    // The answer for every request to `path` (query ignored) once its queue is empty.
    void route(const QByteArray &path, const Response &response);
    // One-time answers for `path`, used in order before the route's answer.
    void enqueue(const QByteArray &path, const Response &response);
    // Asked for paths with neither route nor queue; without it they get 404.
    void setFallback(Handler handler);

    // Sends every head and body that is being held back, or only those on the
    // connection with that 1-based number.
    void release(int connection = 0);
    // Closes every open connection at once.
    void closeAll();
    // Stops accepting connections (later connects are refused).
    void stopListening();

    int connectionCount() const { return m_connections; }
    int openConnections() const;
    int requestCount() const { return int(m_requests.size()); }
    const QList<Request> &requests() const { return m_requests; }
    // Requests whose answer has not been fully sent yet.
    int pendingAnswers() const;

Q_SIGNALS:
    void requestReceived(int index);

private:
    struct Connection;
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    bool parseOne(Connection &conn);
    Response answerFor(const Request &request);
    void startAnswer(QTcpSocket *socket, const Response &response);
    void sendHead(QTcpSocket *socket);
    void sendBody(QTcpSocket *socket);
    void finishAnswer(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QTcpSocket *, Connection *> m_open;
    QList<Connection *> m_closed; // disconnected, freed from the event loop
    QHash<QByteArray, QList<Response>> m_queues;
    QHash<QByteArray, Response> m_routes;
    Handler m_fallback;
    QList<Request> m_requests;
    int m_connections = 0;
};
