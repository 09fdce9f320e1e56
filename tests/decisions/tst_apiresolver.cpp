#include "StandinHarness.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "decisions/APIResolver.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

// Lets a test data column hold the optional error, so that QFETCH can take it back out by type.
Q_DECLARE_METATYPE(std::optional<APIError>)

class TestAPIResolver : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;

private Q_SLOTS:
    void init() { h = std::make_unique<StandinHarness>(QDateTime(QDate(2025, 7, 15), QTime(8, 0), Qt::UTC)); }
    void cleanup() { h.reset(); }

    // An empty optional in the error column means success. For a 2xx status the body plays no
    // part: both an empty one and the plain text "accepted" count as success.
    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<APIError>>("error");
        QTest::newRow("2xx, empty body") << 200 << QByteArray() << std::optional<APIError>();
        QTest::newRow("2xx, not JSON") << 202 << QByteArray("accepted") << std::optional<APIError>();
        // The same 409 status has two outcomes: a body with a reason becomes a rejection carrying
        // that reason and text, while an empty body becomes a plain conflict.
        QTest::newRow("already, not a conflict")
            << 409 << QByteArray(R"({"reason":"already","error":"Handled on your phone."})")
            << std::optional(APIError::rejected(QStringLiteral("already"), QStringLiteral("Handled on your phone.")));
        QTest::newRow("plain conflict") << 409 << QByteArray() << std::optional(APIError::conflict());
        // With no body to give a reason, the rejection's reason is built from the status, here
        // http404.
        QTest::newRow("gone") << 404 << QByteArray() << std::optional(APIError::rejected(QStringLiteral("http404")));
        QTest::newRow("server") << 503 << QByteArray() << std::optional(APIError::server(503));
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<APIError>, error);
        h->server->scriptReply(QStringLiteral("/api/dash/resolve"), status, body);
        APIResolver resolver(h->api.get());
        QCOMPARE(awaitTask(resolver.resolve(QStringLiteral("dr-7f3a1c"), QStringLiteral("approve"))), error);
    }

    void bodiesGoOutUnchanged()
    {
        APIResolver resolver(h->api.get());
        // No reply is scripted here, so the server handles the request itself and its decision log
        // shows the exact word that arrived.
        QCOMPARE(awaitTask(resolver.resolve(QStringLiteral("dr-7f3a1c"), QStringLiteral("cancel"))),
                 std::optional<APIError>());
        const QJsonObject log = h->state().payload(QStringLiteral("decision-log"));
        QCOMPARE(log.value(QLatin1String("handled")).toObject().value(QLatin1String("dr-7f3a1c")).toString(),
                 QStringLiteral("cancel"));
        // A refused reason is dropped quietly; a good one is noted.
        h->server->scriptReply(QStringLiteral("/api/dash/cancel-reason"), 500, {});
        awaitTask(resolver.sendCancelReason(QStringLiteral("dr-7f3a1c"), QStringLiteral("wrong_content")));
        // The scripted 500 was used up by the call before, so this one reaches the server's own
        // handling. The spaces around not_now must survive, which shows that the reason is not
        // trimmed on the way.
        awaitTask(resolver.sendCancelReason(QStringLiteral("dr-7f3a1c"), QStringLiteral(" not_now ")));
        const QJsonArray reasons
            = h->state().payload(QStringLiteral("decision-log")).value(QLatin1String("reasons")).toArray();
        QCOMPARE(reasons.size(), 1);
        QCOMPARE(reasons[0].toObject().value(QLatin1String("reason")).toString(), QStringLiteral(" not_now "));
    }

    void aClientThatIsGoneSendsNothing()
    {
        APIResolver resolver(h->api.get());
        // The resolver was built on a plain pointer to this client, so it has to notice that the
        // client is gone. Resolving then reports unreachable, and the cancel reason is dropped
        // without a request.
        h->api.reset();
        QCOMPARE(awaitTask(resolver.resolve(QStringLiteral("dr-7f3a1c"), QStringLiteral("approve"))),
                 std::optional(APIError::unreachable()));
        awaitTask(resolver.sendCancelReason(QStringLiteral("dr-7f3a1c"), QStringLiteral("not_now")));
        QVERIFY(h->server->requestLog().isEmpty());
    }
};

VEZARU_TEST_MAIN(TestAPIResolver)
#include "tst_apiresolver.moc"
