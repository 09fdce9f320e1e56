// The scriptable test server does what transport tests rely on.
#include "TestHttpServer.h"
#include "TestMain.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using Response = TestHttpServer::Response;

// Each test gets a fresh server and client in the same thread, so both sides make progress only
// while a wait runs the event loop. Most tests script a path, send a request through Qt's network
// client and compare what arrived with what the server recorded.
class TestTestHttpServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHttpServer> server;
    std::unique_ptr<QNetworkAccessManager> nam;

    QNetworkReply *get(const QByteArray &target)
    {
        return nam->get(QNetworkRequest(server->baseUrl().resolved(QUrl(QString::fromLatin1(target)))));
    }
    // True also when the reply finished with an error, so tests check the status, error or body
    // separately. False means the wait timed out.
    static bool finish(QNetworkReply *reply)
    {
        return QTest::qWaitFor([reply] { return reply->isFinished(); });
    }
    // A later request answered in full: what the server wrote before it has
    // reached the client by then.
    bool laterAnswered()
    {
        // While another answer is held, its connection is busy, so the network manager opens a
        // second one for this probe. It counts as one more request and, often, one more
        // connection.
        server->route("/later-probe", Response::json(200, "probe"));
        QNetworkReply *probe = get("/later-probe");
        const bool answered = finish(probe);
        probe->deleteLater();
        return answered;
    }

private Q_SLOTS:
    void init()
    {
        server = std::make_unique<TestHttpServer>();
        QVERIFY(server->listen());
        nam = std::make_unique<QNetworkAccessManager>();
    }
    void cleanup()
    {
        // The client goes first: replies belong to their manager, so any left over are deleted
        // while the server still exists.
        nam.reset();
        server.reset();
    }

    void answersAndRecords()
    {
        server->route("/api/x", Response::json(201, R"({"a":1})").header("ETag", "\"v1\""));
        // The query must not keep the request from matching the route "/api/x"; it shows up in
        // target but not in path.
        QNetworkRequest request(server->baseUrl().resolved(QUrl("/api/x?goal=g1")));
        request.setRawHeader("X-Probe", "yes");
        request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
        QNetworkReply *reply = nam->post(request, QByteArray("hello body"));
        QVERIFY(finish(reply));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
        QCOMPARE(reply->rawHeader("ETag"), QByteArray("\"v1\""));
        QCOMPARE(reply->readAll(), QByteArray(R"({"a":1})"));
        reply->deleteLater();

        QCOMPARE(server->requestCount(), 1);
        const TestHttpServer::Request &got = server->requests().first();
        QCOMPARE(got.method, QByteArray("POST"));
        QCOMPARE(got.target, QByteArray("/api/x?goal=g1"));
        QCOMPARE(got.path, QByteArray("/api/x"));
        // Asked for in lower case although it was set as "X-Probe", to show that the lookup
        // ignores case.
        QCOMPARE(got.header("x-probe"), QByteArray("yes"));
        QCOMPARE(got.body, QByteArray("hello body"));
        QCOMPARE(got.connection, 1);
    }

    void queueComesBeforeRouteAndUnknownPathsGet404()
    {
        server->route("/p", Response::json(200, "route"));
        server->enqueue("/p", Response::json(202, "first"));
        server->enqueue("/p", Response::json(203, "second"));
        // The two queued answers are used up in order, then the route answers as often as it is
        // asked.
        const QList<int> expected{202, 203, 200, 200};
        for (int status : expected) {
            QNetworkReply *reply = get("/p");
            QVERIFY(finish(reply));
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
            reply->deleteLater();
        }
        QNetworkReply *unknown = get("/nowhere");
        QVERIFY(finish(unknown));
        QCOMPARE(unknown->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        unknown->deleteLater();

        // Set only after the 404 check, since a fallback would have answered "/nowhere" as well.
        server->setFallback([](const TestHttpServer::Request &r) { return Response::json(200, r.path); });
        QNetworkReply *echoed = get("/anything");
        QVERIFY(finish(echoed));
        QCOMPARE(echoed->readAll(), QByteArray("/anything"));
        echoed->deleteLater();
        // Keep-alive: every request above came on one connection.
        QCOMPARE(server->connectionCount(), 1);
        // Four requests to "/p", one to "/nowhere" and one to "/anything".
        QCOMPARE(server->requestCount(), 6);
    }

    void heldHeadWaitsForRelease()
    {
        server->route("/slow", Response::json(200, "late").holdHead());
        QNetworkReply *reply = get("/slow");
        bool head = false;
        connect(reply, &QNetworkReply::metaDataChanged, this, [&] { head = true; });
        // The held request must have reached the server before the probe is sent; otherwise the
        // probe's answer would prove nothing about it.
        QVERIFY(QTest::qWaitFor([&] { return server->requestCount() == 1; }));
        QVERIFY(laterAnswered());
        QVERIFY(!head);
        // The probe has been answered in full by now, so the one left is the held request.
        QCOMPARE(server->pendingAnswers(), 1);
        server->release();
        QVERIFY(finish(reply));
        QVERIFY(head);
        QCOMPARE(reply->readAll(), QByteArray("late"));
        QCOMPARE(server->pendingAnswers(), 0);
        reply->deleteLater();
    }

    void headDelayedForAGivenTime()
    {
        server->route("/later", Response::json(200, "ok").holdHead(30));
        QNetworkReply *reply = get("/later");
        QVERIFY(QTest::qWaitFor([&] { return server->requestCount() == 1; }));
        QVERIFY(!reply->isFinished());
        // An answer waiting on its timer counts as pending just like one that waits for release().
        QCOMPARE(server->pendingAnswers(), 1);
        QVERIFY(finish(reply)); // without release()
        QCOMPARE(reply->readAll(), QByteArray("ok"));
        reply->deleteLater();
    }

    void stalledBodyComesAfterTheHead()
    {
        server->route("/stall", Response::json(200, "the body").stallBody());
        QNetworkReply *reply = get("/stall");
        bool head = false;
        connect(reply, &QNetworkReply::metaDataChanged, this, [&] { head = true; });
        // The head alone has to reach the client, which works because the server flushes it before
        // it waits with the body.
        QVERIFY(QTest::qWaitFor([&] { return head; }));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY(laterAnswered());
        // The head announced 8 bytes and none of them has come, so the client must still be
        // waiting.
        QVERIFY(!reply->isFinished());
        server->release();
        QVERIFY(finish(reply));
        QCOMPARE(reply->readAll(), QByteArray("the body"));
        reply->deleteLater();
    }

    void dropClosesWithoutAnAnswer()
    {
        server->route("/drop", Response::dropConnection());
        // A plain socket shows exactly which bytes came back. The network manager may send a
        // request again when its connection closes without an answer, which would upset the counts
        // below.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server->port());
        QVERIFY(socket.waitForConnected(2000));
        socket.write("GET /drop HTTP/1.1\r\nHost: x\r\n\r\n");
        QVERIFY(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
        QCOMPARE(socket.readAll(), QByteArray());
        QCOMPARE(server->requestCount(), 1);
        QCOMPARE(server->connectionCount(), 1);
        // The server drops its record when its own end of the socket reports the disconnect, which
        // need not happen at the same moment as on the client.
        QVERIFY(QTest::qWaitFor([&] { return server->openConnections() == 0; }));
    }

    void countsConnections()
    {
        server->route("/a", Response::json(200, "{}"));
        // Each manager keeps its own connections, so the second one can't reuse the first one's
        // and the server sees number 2.
        QNetworkAccessManager other;
        for (QNetworkAccessManager *m : {nam.get(), &other}) {
            QNetworkReply *reply = m->get(QNetworkRequest(server->baseUrl().resolved(QUrl("/a"))));
            QVERIFY(finish(reply));
            reply->deleteLater();
        }
        QCOMPARE(server->connectionCount(), 2);
        QCOMPARE(server->requests().at(1).connection, 2);
        server->closeAll();
        // No wait is needed: aborting a socket reports the disconnect at once, and the handler
        // takes it out of the open ones.
        QCOMPARE(server->openConnections(), 0);
    }

    void chunkedBodyKeepsTheConnection()
    {
        Response r = Response::json(200, "in chunks");
        r.chunked = true;
        server->route("/c", r);
        // The second round shows that the end chunk really closed the first body: the same
        // connection can carry another request.
        for (int i = 0; i < 2; ++i) {
            QNetworkReply *reply = get("/c");
            QVERIFY(finish(reply));
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QCOMPARE(reply->readAll(), QByteArray("in chunks"));
            QCOMPARE(reply->rawHeader("Transfer-Encoding"), QByteArray("chunked"));
            reply->deleteLater();
        }
        QCOMPARE(server->connectionCount(), 1);
    }

    void bodyWithoutLengthEndsWithTheConnection()
    {
        Response r = Response::json(200, "streamed");
        r.announceLength = false;
        server->route("/s", r);
        QNetworkReply *reply = get("/s");
        QVERIFY(finish(reply));
        // The close counts as the regular end of the body here, not as a broken connection,
        // because no length was promised.
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), QByteArray("streamed"));
        QVERIFY(!reply->hasRawHeader("Content-Length"));
        reply->deleteLater();
    }
};

// Registers the class under this file's base name, so the test program runs it when its first
// argument is tst_testhttpserver. This variant creates a plain QCoreApplication, which is enough
// for the event loop and the network.
VEZARU_TEST_MAIN(TestTestHttpServer)
#include "tst_testhttpserver.moc"
