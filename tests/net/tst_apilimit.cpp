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
// connection accepted. When no byte is taken for `stallMs` it says so: the
// client has stopped reading.
class Firehose : public QThread
{
public:
    Firehose(bool chunked, qint64 total) : m_chunked(chunked), m_total(total)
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
    // Blocks the calling thread until the client stops taking bytes or has taken them all.
    void waitForStallOrEnd() { m_stalled.acquire(); }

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
                if (socket->waitForBytesWritten(stallMs)) {
                    m_accepted += before - socket->bytesToWrite();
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
    static constexpr int stallMs = 500;
    const bool m_chunked;
    const qint64 m_total;
    std::atomic<quint16> m_port = 0;
    std::atomic<bool> m_requestSeen = false;
    std::atomic<bool> m_quit = false;
    std::atomic<qint64> m_accepted = 0;
    QSemaphore m_listening;
    QSemaphore m_stalled;
};
} // namespace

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
        Firehose hose(chunked, total);
        ManualClock clock;
        APIClient::Options options;
        options.clock = &clock;
        options.hedgeAfter = 30;
        options.maxAnswerBytes = 1 * MiB;
        APIClient client(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(hose.port())), {}, options);
        auto task = client.fetch("approvals");
        QVERIFY(settleUntil([&] { return hose.requestSeen(); }));
        // The main thread is busy now: only the network layer can take bytes.
        hose.waitForStallOrEnd();
        const qint64 taken = hose.accepted();
        // Socket buffers hold a few MiB whatever the client does; the rest of
        // the answer must wait for the main thread.
        QVERIFY2(taken < 48 * MiB, qPrintable(QStringLiteral("%1 MiB taken").arg(taken / MiB)));
        const auto result = awaitTask(task, 20'000);
        QVERIFY(!result.ok());
        QCOMPARE(result.error().kind(), APIError::Kind::Decoding);
        QCOMPARE(result.error().decodingDetail(), QStringLiteral("answer over %1 bytes").arg(1 * MiB));
    }
};

VEZARU_TEST_MAIN(TestAPILimit)
#include "tst_apilimit.moc"
