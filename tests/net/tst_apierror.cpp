// How answers and network failures become the one error of a service call.
#include "TestMain.h"
#include "net/APIClient.h"
#include "net/APIError.h"

#include <QTest>

// Checks three ways into APIError: forStatus takes an HTTP status with its body, refusal takes a
// body alone, and from takes a TransportFailure. Each slot ending in _data fills a table, and Qt
// Test runs the slot of the same name once per row, fetching the columns by name. Expected values
// come from APIError's own factories, so the comparisons rest on the operator== that equality()
// exercises by itself. No client or server is created: failures are filled in by hand and
// chooseFailure is called as a static. The metatype declarations let both types serve as table
// columns.
Q_DECLARE_METATYPE(APIError)
Q_DECLARE_METATYPE(TransportFailure)

namespace {
// Sets the code alone and leaves disconnected, cancelled and judged at their defaults; a row that
// needs one of those sets it on its own copy.
TransportFailure network(QNetworkReply::NetworkError code)
{
    TransportFailure f;
    f.code = code;
    return f;
}
} // namespace

class TestAPIError : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void statusMapping_data()
    {
        // Each row must stream its values in this column order and with these exact types, which
        // is why bodies are wrapped in QByteArray.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<APIError>("expected");
        QTest::addColumn<QString>("sentence");

        // The general sentence, expected wherever a rejection carries no text of its own to show.
        const QString didNotGo = QStringLiteral("That did not go through.");
        QTest::newRow("409 conflict with text")
            << 409 << QByteArray(R"({"reason":"conflict","error":"Someone moved it."})")
            << APIError::conflict("Someone moved it.") << "Someone moved it.";
        // With no body to name a reason, the status alone makes a 409 a conflict, and a fixed
        // sentence replaces the missing text.
        QTest::newRow("409 empty body") << 409 << QByteArray() << APIError::conflict()
                                        << "This changed somewhere else. Refreshing.";
        // A reason in the body outranks the conflict default of 409: "busy" gives
        // rejected("busy"), not a conflict.
        QTest::newRow("409 other reason")
            << 409 << QByteArray(R"({"reason":"busy"})") << APIError::rejected("busy") << didNotGo;
        // A body that cannot be parsed gives no reason, so one is built from the status: 404
        // becomes "http404".
        QTest::newRow("404 not json") << 404 << QByteArray("<html>nope</html>") << APIError::rejected("http404")
                                      << didNotGo;
        // An empty error text counts as none; otherwise the user would see a blank sentence.
        QTest::newRow("403 forbidden empty text")
            << 403 << QByteArray(R"({"reason":"forbidden","error":""})") << APIError::rejected("forbidden") << didNotGo;
        QTest::newRow("400 with sentence")
            << 400 << QByteArray(R"({"reason":"bad-date","error":"Pick a later day."})")
            << APIError::rejected("bad-date", "Pick a later day.") << "Pick a later day.";
        // Values of the wrong JSON type are ignored, not converted: the reason 7 does not become
        // "7" but falls back to "http422".
        QTest::newRow("422 non-string reason")
            << 422 << QByteArray(R"({"reason":7,"error":false})") << APIError::rejected("http422") << didNotGo;
        // For a server error the body has no say: "busy" and "x" are dropped, and only the status
        // is kept in the error.
        QTest::newRow("503 whatever body") << 503 << QByteArray(R"({"reason":"busy","error":"x"})")
                                           << APIError::server(503) << "The service had a problem on its side.";
        QTest::newRow("500") << 500 << QByteArray() << APIError::server(500)
                             << "The service had a problem on its side.";
        // The status decides here too, so a body that says "conflict" still ends as rateLimited.
        QTest::newRow("429 whatever body") << 429 << QByteArray(R"({"reason":"conflict"})") << APIError::rateLimited()
                                           << "Going a little fast. Trying again in a moment.";
        QTest::newRow("401") << 401 << QByteArray(R"({"reason":"expired"})") << APIError::unauthorized()
                             << "You were signed out. Sign in again to continue.";
        // Statuses outside the success range that are not errors in HTTP terms, such as 302 and
        // 100, must still produce an error, or a caller would take them for a usable answer.
        QTest::newRow("302 reached the client") << 302 << QByteArray() << APIError::rejected("http302") << didNotGo;
        QTest::newRow("100") << 100 << QByteArray() << APIError::rejected("http100") << didNotGo;
    }
    void statusMapping()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(APIError, expected);
        QFETCH(QString, sentence);
        const std::optional<APIError> got = APIError::forStatus(status, body);
        // Must come before the dereferences below: a failed QVERIFY leaves the slot, so an empty
        // optional is never read.
        QVERIFY(got.has_value());
        QCOMPARE(*got, expected);
        QCOMPARE(got->message(), sentence);
    }

    void successStatusesPass()
    {
        // The body says ok:false on purpose: forStatus judges a success by its status alone, and
        // spotting a refusal inside such an answer is left to refusal().
        for (int status : {200, 201, 204, 299})
            QVERIFY(!APIError::forStatus(status, R"({"ok":false})").has_value());
    }

    void refusal_data()
    {
        QTest::addColumn<QByteArray>("body");
        // An empty optional means the body holds no refusal.
        QTest::addColumn<std::optional<APIError>>("expected");
        QTest::newRow("ok false only") << QByteArray(R"({"ok":false})")
                                       << std::optional<APIError>(APIError::rejected("bad"));
        QTest::newRow("ok false with reason")
            << QByteArray(R"({"ok":false,"reason":"expired","error":"The link ran out."})")
            << std::optional<APIError>(APIError::rejected("expired", "The link ran out."));
        // The extra spaces rule out a plain search for the bytes "ok":false; the body has to be
        // parsed as JSON.
        QTest::newRow("ok false, spaced") << QByteArray("{ \"ok\" : false , \"reason\" : \"already\" }")
                                          << std::optional<APIError>(APIError::rejected("already"));
        // Only the boolean false refuses; the string "false" does not.
        QTest::newRow("ok string false") << QByteArray(R"({"ok":"false"})") << std::optional<APIError>();
        QTest::newRow("ok true") << QByteArray(R"({"ok":true,"reason":"x"})") << std::optional<APIError>();
        QTest::newRow("no ok") << QByteArray(R"({"data":{}})") << std::optional<APIError>();
        QTest::newRow("not json") << QByteArray("ok") << std::optional<APIError>();
        // The ok field counts only in a top-level object, so one nested in an array is not a
        // refusal.
        QTest::newRow("array") << QByteArray(R"([{"ok":false}])") << std::optional<APIError>();
    }
    void refusal()
    {
        QFETCH(QByteArray, body);
        QFETCH(std::optional<APIError>, expected);
        QCOMPARE(APIError::refusal(body), expected);
    }

    void sentencesAndConnectionProblems()
    {
        QCOMPARE(APIError::decoding("missing data").message(),
                 "Something came back in a shape this app does not understand.");
        QCOMPARE(APIError::offline().message(), "You are offline.");
        QCOMPARE(APIError::unreachable().message(), "Could not reach Vezaru just now.");
        QVERIFY(APIError::offline().isConnectionProblem());
        QVERIFY(APIError::unreachable().isConnectionProblem());
        QVERIFY(!APIError::rateLimited().isConnectionProblem());
        QVERIFY(!APIError::unauthorized().isConnectionProblem());
        QVERIFY(!APIError::server(500).isConnectionProblem());
    }

    void equality()
    {
        // Equality covers the details as well as the kind: text, status and decoding detail each
        // make two errors differ.
        QVERIFY(APIError::rejected("busy", "a") != APIError::rejected("busy", "b"));
        QVERIFY(APIError::rejected("busy", "a") == APIError::rejected("busy", "a"));
        QVERIFY(APIError::server(500) != APIError::server(502));
        QVERIFY(APIError::conflict("a") != APIError::conflict());
        QVERIFY(APIError::decoding("x") != APIError::decoding("y"));
        QVERIFY(APIError::offline() == APIError::offline());
        QVERIFY(APIError::offline() != APIError::unreachable());
    }

    // Qt's network errors: offline, connection-level (retried and the lane
    // replaced), or simply unreachable.
    void transportFailures_data()
    {
        QTest::addColumn<TransportFailure>("failure");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("connectionLevel");
        QTest::addColumn<APIError>("converted");

        using E = QNetworkReply;
        // The same code gives two results: unreachable on its own, offline once disconnected is
        // set, as in the next row.
        QTest::newRow("host not found") << network(E::HostNotFoundError) << false << false << APIError::unreachable();
        TransportFailure notFoundOffline = network(E::HostNotFoundError);
        notFoundOffline.disconnected = true;
        QTest::newRow("host not found with no network") << notFoundOffline << true << false << APIError::offline();
        QTest::newRow("temporary failure")
            << network(E::TemporaryNetworkFailureError) << true << false << APIError::offline();
        QTest::newRow("session failed") << network(E::NetworkSessionFailedError) << true << false
                                        << APIError::offline();
        QTest::newRow("timeout") << network(E::TimeoutError) << false << true << APIError::unreachable();
        QTest::newRow("closed") << network(E::RemoteHostClosedError) << false << true << APIError::unreachable();
        QTest::newRow("refused") << network(E::ConnectionRefusedError) << false << true << APIError::unreachable();
        QTest::newRow("tls") << network(E::SslHandshakeFailedError) << false << true << APIError::unreachable();
        // Unlike a refusal by the host itself, a refusal by the proxy is not connection-level.
        QTest::newRow("proxy") << network(E::ProxyConnectionRefusedError) << false << false << APIError::unreachable();
        TransportFailure cancelled = network(E::OperationCanceledError);
        cancelled.cancelled = true;
        QTest::newRow("cancelled") << cancelled << false << false << APIError::unreachable();
        TransportFailure noNetwork = network(E::TimeoutError);
        // Being disconnected outranks the code: a timeout is normally connection-level, but here
        // that flag turns false and the result is offline.
        noNetwork.disconnected = true;
        QTest::newRow("timeout with no network") << noNetwork << true << false << APIError::offline();
        TransportFailure tooBig;
        // A failure that already carries a judged error converts to exactly that error, detail
        // included.
        tooBig.judged = APIError::decoding("answer over 10 bytes");
        QTest::newRow("judged") << tooBig << false << false << APIError::decoding("answer over 10 bytes");
    }
    void transportFailures()
    {
        QFETCH(TransportFailure, failure);
        QFETCH(bool, offline);
        QFETCH(bool, connectionLevel);
        QFETCH(APIError, converted);
        QCOMPARE(failure.meansOffline(), offline);
        QCOMPARE(failure.isConnectionLevel(), connectionLevel);
        QCOMPARE(APIError::from(failure), converted);
    }

    void offlineIsNeverChosenOverAnotherFailure_data()
    {
        QTest::addColumn<QList<TransportFailure>>("failures");
        QTest::addColumn<APIError>("chosen");
        using E = QNetworkReply;
        // This pair holds the same two failures in both orders, so neither the first nor the last
        // can win by position alone.
        QTest::newRow("timeout then offline")
            << QList<TransportFailure>{network(E::TimeoutError), network(E::TemporaryNetworkFailureError)}
            << APIError::unreachable();
        QTest::newRow("offline then timeout")
            << QList<TransportFailure>{network(E::TemporaryNetworkFailureError), network(E::TimeoutError)}
            << APIError::unreachable();
        TransportFailure judged;
        judged.judged = APIError::decoding("x");
        QTest::newRow("offline then judged")
            << QList<TransportFailure>{network(E::TemporaryNetworkFailureError), judged} << APIError::decoding("x");
        // Offline is the answer only when every failure in the list means offline.
        QTest::newRow("all offline") << QList<TransportFailure>{network(E::NetworkSessionFailedError),
                                                                network(E::TemporaryNetworkFailureError)}
                                     << APIError::offline();
        // An empty list must still yield a failure that converts, and it reads as unreachable.
        QTest::newRow("none") << QList<TransportFailure>{} << APIError::unreachable();
    }
    void offlineIsNeverChosenOverAnotherFailure()
    {
        QFETCH(QList<TransportFailure>, failures);
        QFETCH(APIError, chosen);
        // The choice is compared after conversion, so the test fixes the error a caller would see
        // and not which failure object was picked.
        QCOMPARE(APIError::from(APIClient::chooseFailure(failures)), chosen);
    }
};

VEZARU_TEST_MAIN(TestAPIError)
#include "tst_apierror.moc"
