// Requests go out as often as the client decides, never more: a connection
// that closes before its answer is not a cue for the transport to send again.
#include "TaskWait.h"
#include "TestHttpServer.h"
#include "TestMain.h"
#include "net/APIClient.h"

#include <QTest>

#include <memory>

using Response = TestHttpServer::Response;

namespace {
const QByteArray resolve = "/api/dash/resolve";
const QByteArray approvals = "/api/dash/approvals";

// How the server lets a request down after reading it.
enum class Loss { ClosedAfterRequest, BrokenStatusLine, CutStatusLine, KeptAliveDropped };

Response lost(Loss loss)
{
    switch (loss) {
    case Loss::BrokenStatusLine:
        return Response::rawThenClose("HTXP/1.1 two hundred\r\n\r\n");
    case Loss::CutStatusLine:
        return Response::rawThenClose("HTTP/1.1 20");
    default:
        return Response::dropConnection();
    }
}
} // namespace

Q_DECLARE_METATYPE(Loss)

class TestAPIOnce : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHttpServer> server;
    std::unique_ptr<ManualClock> clock;

    std::unique_ptr<APIClient> makeClient()
    {
        APIClient::Options options;
        options.clock = clock.get();
        options.hedgeAfter = 30; // only a lost connection makes a copy here
        return std::make_unique<APIClient>(
            server->baseUrl(), [] { return QStringLiteral("tok"); }, options);
    }
    int requestsTo(const QByteArray &path) const
    {
        int n = 0;
        for (const auto &request : server->requests())
            n += request.path == path ? 1 : 0;
        return n;
    }
    static void losses()
    {
        QTest::addColumn<Loss>("loss");
        QTest::newRow("closed after the request") << Loss::ClosedAfterRequest;
        QTest::newRow("broken status line") << Loss::BrokenStatusLine;
        QTest::newRow("status line cut short") << Loss::CutStatusLine;
        QTest::newRow("kept-alive connection dropped") << Loss::KeptAliveDropped;
    }

private Q_SLOTS:
    void init()
    {
        server = std::make_unique<TestHttpServer>();
        QVERIFY(server->listen());
        clock = std::make_unique<ManualClock>();
    }
    void cleanup()
    {
        server.reset();
        clock.reset();
    }

    // A decision whose connection is lost after it was sent reaches the
    // service once and is reported as not confirmed, never as done.
    void lostWriteIsSentOnceAndNotConfirmed_data() { losses(); }
    void lostWriteIsSentOnceAndNotConfirmed()
    {
        QFETCH(Loss, loss);
        auto client = makeClient();
        if (loss == Loss::KeptAliveDropped) {
            server->enqueue(resolve, Response::json(200, R"({"ok":true})"));
            QVERIFY(awaitTask(client->postDash("resolve", {{"pid", "p0"}})).ok());
        }
        const int before = requestsTo(resolve);
        server->enqueue(resolve, lost(loss));
        server->route(resolve, Response::json(200, R"({"ok":true})"));
        const auto result = awaitTask(client->postDash("resolve", {{"pid", "p1"}, {"decision", "approve"}}));
        QVERIFY(!result.ok());
        QCOMPARE(result.error(), APIError::unreachable());
        QCOMPARE(requestsTo(resolve) - before, 1);
        if (loss == Loss::KeptAliveDropped)
            QCOMPARE(server->requests().last().connection, 1); // it really went on the kept-alive connection
        QVERIFY(!client->isWriting("draft|p1"));
        // The next write, the caller's own retry, goes out on a fresh connection.
        const int connections = server->connectionCount();
        QVERIFY(awaitTask(client->postDash("resolve", {{"pid", "p1"}, {"decision", "approve"}})).ok());
        QCOMPARE(requestsTo(resolve) - before, 2);
        QCOMPARE(server->requests().last().connection, connections + 1);
    }

    // A read whose server always loses the connection is asked twice: the
    // first attempt and one copy on a fresh connection.
    void lostReadIsTriedTwice_data() { losses(); }
    void lostReadIsTriedTwice()
    {
        QFETCH(Loss, loss);
        auto client = makeClient();
        if (loss == Loss::KeptAliveDropped) {
            server->enqueue(approvals, Response::json(200, "{}"));
            QVERIFY(awaitTask(client->fetch("approvals")).ok());
        }
        const int before = requestsTo(approvals);
        server->route(approvals, lost(loss));
        const auto result = awaitTask(client->fetch("approvals"));
        QVERIFY(!result.ok());
        QCOMPARE(result.error(), APIError::unreachable());
        QCOMPARE(requestsTo(approvals) - before, 2);
        const auto &requests = server->requests();
        QVERIFY(requests.last().connection != requests[requests.size() - 2].connection);
    }

    // A copy that answers still wins after the first attempt lost its connection.
    void copyAnswersAfterALostFirstAttempt()
    {
        server->enqueue(approvals, Response::dropConnection());
        server->route(approvals, Response::json(200, "fresh"));
        auto client = makeClient();
        const auto result = awaitTask(client->fetch("approvals"));
        QVERIFY(result.ok());
        QCOMPARE(result->data, QByteArray("fresh"));
        QCOMPARE(server->requestCount(), 2);
        QCOMPARE(clock->elapsedMs(), 0);
    }

    // Bodies still arrive whole and in one piece.
    void bodiesArriveWhole_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("small") << QByteArray(R"({"pid":"p1"})");
        QTest::newRow("large") << QByteArray(3 << 20, 'x');
    }
    void bodiesArriveWhole()
    {
        QFETCH(QByteArray, body);
        server->route("/api/dash/capture", Response::json(200, "{}"));
        auto client = makeClient();
        const auto result = awaitTask(client->write(client->makeRequest("/api/dash/capture"), "talk", body));
        QVERIFY(result.ok());
        QCOMPARE(server->requestCount(), 1);
        QCOMPARE(server->requests().first().method, QByteArray("POST"));
        QCOMPARE(server->requests().first().body, body);
    }
};

VEZARU_TEST_MAIN(TestAPIOnce)
#include "tst_apionce.moc"
