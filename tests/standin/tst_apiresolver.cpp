#include "APIClient.h"
#include "APIResolver.h"
#include "StandinServer.h"
#include "TaskWait.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

// Lets the optional error be a column of the test table, whose values are stored by registered
// type.
Q_DECLARE_METATYPE(std::optional<APIError>)

class TestAPIResolver : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<StandinServer> server;
    std::unique_ptr<APIClient> api;

private Q_SLOTS:
    void init()
    {
        clock = std::make_unique<ManualClock>(QDateTime(QDate(2025, 7, 15), QTime(8, 0), Qt::UTC));
        server = std::make_unique<StandinServer>(clock.get());
        // Port 0 asks the system for a free port, so baseUrl() is read after this call.
        QVERIFY2(server->listen(0), qPrintable(server->errorString()));
        APIClient::Options options;
        options.clock = clock.get();
        const QString token = server->state().seededSeatToken();
        api = std::make_unique<APIClient>(server->baseUrl(), [token] { return token; }, options);
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(), as both the client and the server were given
        // a plain pointer to the clock.
        api.reset();
        server.reset();
        clock.reset();
    }

    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<APIError>>("error");
        QTest::newRow("2xx, empty body") << 200 << QByteArray() << std::optional<APIError>();
        // The body of a 2xx answer does not matter: text that is not JSON still counts as success.
        QTest::newRow("2xx, not JSON") << 202 << QByteArray("accepted") << std::optional<APIError>();
        // Both this row and the next are a 409. The reason in the body decides: "already" becomes
        // a rejection that carries the server's words, and an empty body a plain conflict.
        QTest::newRow("already, not a conflict")
            << 409 << QByteArray(R"({"reason":"already","error":"Handled on your phone."})")
            << std::optional(APIError::rejected(QStringLiteral("already"), QStringLiteral("Handled on your phone.")));
        QTest::newRow("plain conflict") << 409 << QByteArray() << std::optional(APIError::conflict());
        // With no reason in the body, one is made from the status: 404 gives "http404".
        QTest::newRow("gone") << 404 << QByteArray() << std::optional(APIError::rejected(QStringLiteral("http404")));
        QTest::newRow("server") << 503 << QByteArray() << std::optional(APIError::server(503));
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<APIError>, error);
        server->scriptReply(QStringLiteral("/api/dash/resolve"), status, body);
        APIResolver resolver(api.get());
        QCOMPARE(awaitTask(resolver.resolve(QStringLiteral("dr-7f3a1c"), QStringLiteral("approve"))), error);
    }

    void bodiesGoOutUnchanged()
    {
        APIResolver resolver(api.get());
        QCOMPARE(awaitTask(resolver.resolve(QStringLiteral("dr-7f3a1c"), QStringLiteral("cancel"))),
                 std::optional<APIError>());
        const QJsonObject log = server->state().payload(QStringLiteral("decision-log"));
        QCOMPARE(log.value(QLatin1String("handled")).toObject().value(QLatin1String("dr-7f3a1c")).toString(),
                 QStringLiteral("cancel"));
        // A refused reason is dropped quietly; a good one is noted.
        server->scriptReply(QStringLiteral("/api/dash/cancel-reason"), 500, {});
        awaitTask(resolver.sendCancelReason(QStringLiteral("dr-7f3a1c"), QStringLiteral("wrong_content")));
        awaitTask(resolver.sendCancelReason(QStringLiteral("dr-7f3a1c"), QStringLiteral(" not_now ")));
        const QJsonArray reasons =
            server->state().payload(QStringLiteral("decision-log")).value(QLatin1String("reasons")).toArray();
        // One entry proves that the failed reason was not sent again later. Its spaces are still
        // there, so the text was not trimmed on the way.
        QCOMPARE(reasons.size(), 1);
        QCOMPARE(reasons[0].toObject().value(QLatin1String("reason")).toString(), QStringLiteral(" not_now "));
    }

    // The resolver does not keep the client alive and has to notice that it is gone. resolve()
    // then answers as if offline, and sendCancelReason() still finishes.
    void aClientThatIsGoneSendsNothing()
    {
        APIResolver resolver(api.get());
        api.reset();
        QCOMPARE(awaitTask(resolver.resolve(QStringLiteral("dr-7f3a1c"), QStringLiteral("approve"))),
                 std::optional(APIError::unreachable()));
        awaitTask(resolver.sendCancelReason(QStringLiteral("dr-7f3a1c"), QStringLiteral("not_now")));
        QVERIFY(server->requestLog().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAPIResolver)
#include "tst_apiresolver.moc"
