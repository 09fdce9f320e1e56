/*
 * Plays back scripted HTTP/1.1 answers over real local sockets, with everything driven by the
 * event loop of the thread it runs in. Bytes that arrive are gathered per connection and cut into
 * whole requests, and each connection answers one request at a time, in order. An answer moves
 * from Idle through HeadWaiting and BodyWaiting back to Idle, pausing where its delays say so,
 * until a timer or release() moves it on. Since any write can end the connection, the steps look
 * the socket up in m_open again before they go on.
 */
#include "TestHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

// State of one accepted socket, owned by m_open while connected and by m_closed between the
// disconnect and its deletion. The response is a copy, so later changes to the script don't touch
// an answer already under way.
struct TestHttpServer::Connection
{
    // Idle means no answer is in progress. The other two name the part that goes out next, which
    // is how release() knows where to resume.
    enum class Phase { Idle, HeadWaiting, BodyWaiting };

    QTcpSocket *socket = nullptr;
    int number = 0;
    QByteArray buffer;
    QList<Request> waiting; // parsed, not answered yet (pipelined)
    Phase phase = Phase::Idle;
    Response response;
    int generation = 0; // guards delayed steps of an earlier answer
};

QByteArray TestHttpServer::Request::header(const QByteArray &name) const
{
    // Headers keep the order they arrived in, so with duplicates the first one wins.
    for (const auto &pair : headers)
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return pair.second;
    return {};
}

bool TestHttpServer::Request::hasHeader(const QByteArray &name) const
{
    for (const auto &pair : headers)
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TestHttpServer::Response TestHttpServer::Response::json(int status, const QByteArray &body)
{
    Response r;
    r.status = status;
    r.body = body;
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return r;
}

TestHttpServer::Response TestHttpServer::Response::dropConnection()
{
    Response r;
    r.drop = true;
    return r;
}

TestHttpServer::Response TestHttpServer::Response::rawThenClose(const QByteArray &bytes)
{
    Response r;
    r.raw = bytes;
    return r;
}

TestHttpServer::Response &TestHttpServer::Response::header(const QByteArray &name, const QByteArray &value)
{
    headers.append(qMakePair(name, value));
    return *this;
}

TestHttpServer::Response &TestHttpServer::Response::holdHead(int ms)
{
    headDelayMs = ms;
    return *this;
}

TestHttpServer::Response &TestHttpServer::Response::stallBody(int ms)
{
    bodyDelayMs = ms;
    return *this;
}

TestHttpServer::TestHttpServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::onNewConnection);
}

TestHttpServer::~TestHttpServer()
{
    // Aborting fires the disconnected handlers, which move the records into m_closed. Their queued
    // clean-up can't run once this object is gone, so the list is emptied here directly.
    closeAll();
    qDeleteAll(std::exchange(m_closed, {}));
}

bool TestHttpServer::listen()
{
    // Port 0 lets the system choose a free port, so servers in parallel test processes don't
    // collide; port() tells which one it was.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 TestHttpServer::port() const
{
    return m_server.serverPort();
}

QUrl TestHttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

void TestHttpServer::route(const QByteArray &path, const Response &response)
{
    m_routes.insert(path, response);
}

void TestHttpServer::enqueue(const QByteArray &path, const Response &response)
{
    m_queues[path].append(response);
}

void TestHttpServer::setFallback(Handler handler)
{
    m_fallback = std::move(handler);
}

void TestHttpServer::release(int connection)
{
    // Works on a snapshot, because sending can disconnect a socket and change m_open. The records
    // in it stay readable until control is back in the event loop, so the check for a closed
    // connection may still read conn->socket.
    const auto connections = m_open.values();
    for (Connection *conn : connections) {
        if (!m_open.contains(conn->socket) || (connection > 0 && conn->number != connection))
            continue;
        if (conn->phase == Connection::Phase::HeadWaiting) {
            // One release frees the whole answer: without this, a response with both head and body
            // held would stop again after its head.
            conn->response.bodyDelayMs = 0;
            sendHead(conn->socket);
        } else if (conn->phase == Connection::Phase::BodyWaiting) {
            sendBody(conn->socket);
        }
    }
}

void TestHttpServer::closeAll()
{
    // The keys are copied first, since each abort() takes its socket out of m_open while the loop
    // runs.
    const auto sockets = m_open.keys();
    for (QTcpSocket *socket : sockets)
        socket->abort();
}

void TestHttpServer::stopListening()
{
    m_server.close();
}

int TestHttpServer::openConnections() const
{
    return int(m_open.size());
}

int TestHttpServer::pendingAnswers() const
{
    // Counts parsed requests still in line plus the one being answered: one held answer with two
    // pipelined requests behind it gives 3.
    int n = 0;
    for (const Connection *conn : m_open)
        n += int(conn->waiting.size()) + (conn->phase != Connection::Phase::Idle ? 1 : 0);
    return n;
}

void TestHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Heads and bodies go out as separate writes: without this, Nagle and
        // delayed acknowledgements hold a small body back for 40 ms.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto *conn = new Connection;
        conn->socket = socket;
        conn->number = ++m_connections;
        m_open.insert(socket, conn);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // A write may find the peer gone and disconnect at once, deep inside
        // an answer: the connection record is freed later, never under it.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (Connection *gone = m_open.take(socket)) {
                m_closed.append(gone);
                QMetaObject::invokeMethod(
                    this, [this] { qDeleteAll(std::exchange(m_closed, {})); }, Qt::QueuedConnection);
            }
            socket->deleteLater();
        });
    }
}

void TestHttpServer::onReadyRead(QTcpSocket *socket)
{
    Connection *conn = m_open.value(socket);
    if (!conn)
        return;
    // A request may arrive in pieces or several may arrive at once, so bytes are collected and
    // parsed until no whole request is left. Only an idle connection starts an answer here;
    // otherwise finishAnswer() takes the next one.
    conn->buffer += socket->readAll();
    while (parseOne(*conn)) { }
    if (conn->phase == Connection::Phase::Idle && !conn->waiting.isEmpty()) {
        const Request request = conn->waiting.takeFirst();
        startAnswer(socket, answerFor(request));
    }
}

// Takes one whole request off the connection's buffer; false when none is complete.
bool TestHttpServer::parseOne(Connection &conn)
{
    // The blank line ends the head. For "GET /p HTTP/1.1", "Host: x" and the blank line, end is 24
    // and the body starts at 28.
    const qsizetype end = conn.buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = conn.buffer.left(end).split('\n');
    Request request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    const qsizetype query = request.target.indexOf('?');
    request.path = query < 0 ? request.target : request.target.left(query);
    request.connection = conn.number;
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    const qsizetype bodyStart = end + 4;
    // The body isn't complete yet. Nothing has been removed from the buffer, so the head is simply
    // parsed again when more bytes come.
    if (conn.buffer.size() - bodyStart < length)
        return false;
    request.body = conn.buffer.mid(bodyStart, length);
    conn.buffer.remove(0, bodyStart + length);
    m_requests.append(request);
    conn.waiting.append(request);
    Q_EMIT requestReceived(int(m_requests.size()) - 1);
    return true;
}

TestHttpServer::Response TestHttpServer::answerFor(const Request &request)
{
    // A drained queue stays in the hash as an empty list, so it must be checked for emptiness
    // before falling through to the route.
    auto queue = m_queues.find(request.path);
    if (queue != m_queues.end() && !queue->isEmpty())
        return queue->takeFirst();
    auto route = m_routes.constFind(request.path);
    if (route != m_routes.constEnd())
        return *route;
    if (m_fallback)
        return m_fallback(request);
    return Response::json(404, R"({"reason":"not-found"})");
}

void TestHttpServer::startAnswer(QTcpSocket *socket, const Response &response)
{
    Connection *conn = m_open.value(socket);
    // These answers skip the phases. For a plain drop, raw is empty and nothing is written;
    // disconnectFromHost() lets pending bytes go out before it closes.
    if (response.drop || !response.raw.isEmpty()) {
        socket->write(response.raw);
        socket->disconnectFromHost();
        return;
    }
    conn->response = response;
    conn->phase = Connection::Phase::HeadWaiting;
    // Suppose a head held for 30 ms is released early and the next request on this connection is
    // then held too: the old timer still fires, but its number no longer matches and it does
    // nothing.
    const int generation = ++conn->generation;
    if (response.headDelayMs == 0) {
        // A negative delay starts no timer, so that answer waits for release().
        sendHead(socket);
    } else if (response.headDelayMs > 0) {
        QTimer::singleShot(response.headDelayMs, socket, [this, socket, generation] {
            Connection *c = m_open.value(socket);
            if (c && c->generation == generation && c->phase == Connection::Phase::HeadWaiting)
                sendHead(socket);
        });
    }
}

void TestHttpServer::sendHead(QTcpSocket *socket)
{
    Connection *conn = m_open.value(socket);
    const Response &r = conn->response;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " Scripted\r\n";
    bool hasLength = false;
    for (const auto &pair : r.headers) {
        head += pair.first + ": " + pair.second + "\r\n";
        hasLength |= pair.first.compare("Content-Length", Qt::CaseInsensitive) == 0;
    }
    // A scripted Content-Length replaces the computed one, so a test can announce a length that
    // differs from the body. Statuses 204 and 304 carry no body and get no computed length.
    if (r.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (!hasLength && r.announceLength && r.status != 304 && r.status != 204)
        head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    if (!r.announceLength)
        head += "Connection: close\r\n";
    head += "\r\n";
    socket->write(head);
    socket->flush();
    // The write or flush may have found the peer gone; the socket has then left m_open and there
    // is nobody to send a body to.
    if (!m_open.contains(socket))
        return;
    conn->phase = Connection::Phase::BodyWaiting;
    const int generation = conn->generation;
    if (r.bodyDelayMs == 0) {
        sendBody(socket);
    } else if (r.bodyDelayMs > 0) {
        QTimer::singleShot(r.bodyDelayMs, socket, [this, socket, generation] {
            Connection *c = m_open.value(socket);
            if (c && c->generation == generation && c->phase == Connection::Phase::BodyWaiting)
                sendBody(socket);
        });
    }
}

void TestHttpServer::sendBody(QTcpSocket *socket)
{
    Connection *conn = m_open.value(socket);
    const Response &r = conn->response;
    if (r.chunked) {
        // The size is in hexadecimal: a 26-byte body goes out as "1a". An empty body skips this
        // chunk, because a chunk of size zero is itself the end mark.
        if (!r.body.isEmpty())
            socket->write(QByteArray::number(r.body.size(), 16) + "\r\n" + r.body + "\r\n");
        socket->write("0\r\n\r\n");
    } else if (r.status != 304 && r.status != 204) {
        socket->write(r.body);
    }
    socket->flush();
    if (m_open.contains(socket))
        finishAnswer(socket);
}

void TestHttpServer::finishAnswer(QTcpSocket *socket)
{
    Connection *conn = m_open.value(socket);
    conn->phase = Connection::Phase::Idle;
    // With no length announced, closing is what tells the client that the body is over. Requests
    // still waiting on this connection are not answered.
    if (!conn->response.announceLength) {
        socket->disconnectFromHost();
        return;
    }
    if (!conn->waiting.isEmpty()) {
        const Request request = conn->waiting.takeFirst();
        startAnswer(socket, answerFor(request));
    }
}
