// The answer limit bounds what the client holds, not only what it keeps: while
// the main thread is busy, the network layer must not read ahead without end.
#include "TaskWait.h"
#include "TestMain.h"
#include "net/APIClient.h"

#include <QHostAddress>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {
constexpr qint64 MiB = qint64(1) << 20;

// A server on its own thread that answers the first request with an endless
// body, as fast as the client side takes the bytes, and counts what the
// connection accepted. It says so once the client has taken `enough` (it
// reads without end), has taken everything, or has taken nothing for
// `quietMs`: the bound on the wait for it to take more.
class Firehose : public QThread
{
public:
    Firehose(bool chunked, qint64 total, qint64 enough) : m_chunked(chunked), m_total(total), m_enough(enough)
    {
        start();
        m_listening.acquire();
    }
    ~Firehose() override
    {
        m_quit = true;
        wait();
    }

    quint16 port() const { return m_port; }
    bool requestSeen() const { return m_requestSeen; }
    qint64 accepted() const { return m_accepted; }
    // Blocks the calling thread until the client has taken enough, stopped
    // taking bytes, or taken them all.
    void waitForVerdict() { m_stalled.acquire(); }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        m_listening.release();
        if (!server.waitForNewConnection(10'000))
            return m_stalled.release();
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        QByteArray request;
        while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(10'000))
            request += socket->readAll();
        m_requestSeen = true;
        socket->write(m_chunked ? "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        const QByteArray piece(64 * 1024, ' ');
        const QByteArray framed = m_chunked ? QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n" : piece;
        bool told = false;
        qint64 sent = 0;
        while (!m_quit && sent < m_total && socket->state() == QAbstractSocket::ConnectedState) {
            socket->write(framed);
            sent += piece.size();
            while (socket->bytesToWrite() > 0 && !m_quit) {
                const qint64 before = socket->bytesToWrite();
                if (socket->waitForBytesWritten(quietMs)) {
                    m_accepted += before - socket->bytesToWrite();
                    if (!told && m_accepted >= m_enough) {
                        told = true;
                        m_stalled.release();
                    }
                    continue;
                }
                if (socket->state() != QAbstractSocket::ConnectedState)
                    break;
                if (!told) {
                    told = true;
                    m_stalled.release();
                }
            }
        }
        if (!told)
            m_stalled.release();
        socket->abort();
    }

private:
    // Long beside the time a reading client takes for `enough` on this
    // connection, so a client merely slow for a moment is not taken as stopped.
    static constexpr int quietMs = 3000;
    const bool m_chunked;
    const qint64 m_total;
    const qint64 m_enough;
    std::atomic<quint16> m_port = 0;
    std::atomic<bool> m_requestSeen = false;
    std::atomic<bool> m_quit = false;
    std::atomic<qint64> m_accepted = 0;
    QSemaphore m_listening;
    QSemaphore m_stalled;
};

class TestAPILimit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void busyClientHoldsABoundedAnswer_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("chunked") << true;
        QTest::newRow("ends at close") << false;
    }
    void busyClientHoldsABoundedAnswer()
    {
        QFETCH(bool, chunked);
        const qint64 total = 128 * MiB;
        // Socket buffers hold a few MiB whatever the client does; a client
        // that takes this much reads ahead without end.
        const qint64 tooMuch = 48 * MiB;
        Firehose hose(chunked, total, tooMuch);
        ManualClock clock;
        APIClient::Options options;
        options.clock = &clock;
        options.hedgeAfter = 30;
        options.maxAnswerBytes = 1 * MiB;
        APIClient client(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(hose.port())), {}, options);
        auto task = client.fetch("approvals");
        QVERIFY(settleUntil([&] { return hose.requestSeen(); }));
        // The main thread is busy now: only the network layer can take bytes,
        // and it must stop; the rest of the answer waits for the main thread.
        hose.waitForVerdict();
        const qint64 taken = hose.accepted();
        QVERIFY2(taken < tooMuch, qPrintable(QStringLiteral("%1 MiB taken").arg(taken / MiB)));
        const auto result = awaitTask(task, 20'000);
        QVERIFY(!result.ok());
        QCOMPARE(result.error().kind(), APIError::Kind::Decoding);
        QCOMPARE(result.error().decodingDetail(), QStringLiteral("answer over %1 bytes").arg(1 * MiB));
    }
};

} // namespace

VEZARU_TEST_MAIN(TestAPILimit)
#include "tst_apilimit.moc"
