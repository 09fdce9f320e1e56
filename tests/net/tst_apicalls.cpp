// The calls of the service client, end to end against a local server.
#include "TaskWait.h"
#include "TestHttpServer.h"
#include "TestMain.h"
#include "net/APIClient.h"

#include <QTest>

#include <cmath>
#include <memory>

using Response = TestHttpServer::Response;

// Makes APIError known to Qt's meta-type system, so a data table can hold it as a column and
// QFETCH can take it out again.
Q_DECLARE_METATYPE(APIError)

namespace {
// Thirty-two lower-case hex digits, a form client->file() accepts. fileDownload asks for it as it
// stands; badFileIDsSendNothing shortens, lengthens or upper-cases it to get ids that are refused.
const QString fileID = QStringLiteral("0123456789abcdef0123456789abcdef");

struct Note
{
    QString text;
    // A missing "text" and a "text" that is not a string end in the same DecodeFailure. Both are
    // ruled out before the value is dereferenced, so {"nope":1} gives an error and not a crash.
    static Decoded<Note> decode(const JSONValue &json)
    {
        const auto text = json[QStringLiteral("text")];
        if (!text || !text->stringValue())
            return DecodeFailure{QStringLiteral("no text")};
        return Note{*text->stringValue()};
    }
};
} // namespace

// Each test, and each row of a data table, runs between its own init() and cleanup(), so routes
// and request counts start from nothing. A test sets canned answers, runs a call with awaitTask,
// then checks both the result and what the server recorded. Enqueued answers are used up one at a
// time and in order; a route() answer stands for any number of requests.
class TestAPICalls : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHttpServer> server;
    // Nothing in this class moves this clock forward, so no hedge delay runs out and adds a copy
    // to the counted requests.
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<APIClient> client;

    // Runs the event loop until at least n requests have arrived, or returns false after three
    // seconds of real time. More than n also passes, so a test that needs an exact number compares
    // requestCount() itself.
    bool waitForRequests(int n)
    {
        return QTest::qWaitFor([&] { return server->requestCount() >= n; }, 3000);
    }

private Q_SLOTS:
    // The server listens before baseUrl() is read, and the clock exists before the options point
    // to it. If listen() fails, QVERIFY leaves init() and Qt skips the test function.
    void init()
    {
        server = std::make_unique<TestHttpServer>();
        QVERIFY(server->listen());
        clock = std::make_unique<ManualClock>();
        APIClient::Options options;
        // A plain pointer: the fixture keeps ownership, so the clock has to outlive the client.
        options.clock = clock.get();
        client = std::make_unique<APIClient>(
            server->baseUrl(), [] { return QStringLiteral("tok"); }, options);
    }
    // The client goes first, because it still points to the clock and may hold connections to the
    // server.
    void cleanup()
    {
        client.reset();
        server.reset();
        clock.reset();
    }

    // Every status the service may answer, as the calls see it after Qt.
    void statusesBecomeTheirErrors_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<APIError>("expected");
        QTest::newRow("400") << 400 << QByteArray(R"({"reason":"bad-text","error":"Too long."})")
                             << APIError::rejected("bad-text", "Too long.");
        QTest::newRow("401") << 401 << QByteArray() << APIError::unauthorized();
        // An empty error text compares equal to a rejection made without any text.
        QTest::newRow("403") << 403 << QByteArray(R"({"reason":"forbidden","error":""})")
                             << APIError::rejected("forbidden");
        // The body holds no reason to read, so the status supplies one: 404 gives "http404", just
        // as the empty 418 below gives "http418".
        QTest::newRow("404 not json") << 404 << QByteArray("not found") << APIError::rejected("http404");
        // A 409 is a conflict when its reason says so or when the body is empty. With another
        // reason, such as "busy" two rows down, it is an ordinary rejection.
        QTest::newRow("409 conflict") << 409 << QByteArray(R"({"reason":"conflict","error":"Moved."})")
                                      << APIError::conflict("Moved.");
        QTest::newRow("409 empty") << 409 << QByteArray() << APIError::conflict();
        QTest::newRow("409 busy") << 409 << QByteArray(R"({"reason":"busy"})") << APIError::rejected("busy");
        QTest::newRow("410") << 410 << QByteArray(R"({"reason":"expired"})") << APIError::rejected("expired");
        QTest::newRow("418") << 418 << QByteArray() << APIError::rejected("http418");
        // For 429 and the 5xx rows the status alone decides. The reason "x" is dropped here, and
        // "busy" makes a rejection under 409 but server(503) under 503.
        QTest::newRow("429") << 429 << QByteArray(R"({"reason":"x"})") << APIError::rateLimited();
        QTest::newRow("500") << 500 << QByteArray() << APIError::server(500);
        QTest::newRow("502") << 502 << QByteArray() << APIError::server(502);
        QTest::newRow("503") << 503 << QByteArray(R"({"reason":"busy"})") << APIError::server(503);
        // Redirects are not followed, with or without a target: the status comes back as a
        // rejection, and the request count in the test stays at two.
        QTest::newRow("302 elsewhere") << 302 << QByteArray() << APIError::rejected("http302");
        QTest::newRow("302 without Location") << 302 << QByteArray() << APIError::rejected("http302");
    }
    void statusesBecomeTheirErrors()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(APIError, expected);
        Response r = Response::json(status, body);
        // The table has no column for headers, so the row is known by its name. Renaming the row
        // without changing this line would turn it into a second "302 without Location".
        if (QByteArray(QTest::currentDataTag()) == "302 elsewhere")
            r.header("Location", "https://elsewhere.example/");
        // Both short names are looked up under /api/dash/, so one answer serves a GET through
        // fetch() and a POST through postDash(), and both must give the same error.
        server->route("/api/dash/goals", r);
        server->route("/api/dash/resolve", r);
        const auto fetched = awaitTask(client->fetch("goals"));
        QVERIFY(!fetched.ok());
        QCOMPARE(fetched.error(), expected);
        const auto posted = awaitTask(client->postDash("resolve", {{"pid", "p1"}}));
        QVERIFY(!posted.ok());
        QCOMPARE(posted.error(), expected);
        QCOMPARE(server->requestCount(), 2); // neither was repeated
    }

    // ---- conditional GET

    void fetchSendsTheTagAndReadsNotModified()
    {
        server->route("/api/dash/goals", Response::json(304, "").header("ETag", "\"v1\""));
        const auto result = awaitTask(client->fetch("goals", "\"v1\""));
        QVERIFY(result.ok());
        // A 304 counts as success with the value unchanged(). The tag must have gone out byte for
        // byte, its quotes included.
        QCOMPARE(*result, FetchResult::unchanged());
        QCOMPARE(server->requests().first().header("If-None-Match"), QByteArray("\"v1\""));
    }

    // "Unchanged" confirms only a copy the request named: a 304 to a fetch
    // that sent no tag (none held, or one unfit to send) is an error.
    void notModifiedWithoutTagIsAnError_data()
    {
        QTest::addColumn<QString>("etag");
        QTest::newRow("no tag") << QString();
        QTest::newRow("tag not sent") << QStringLiteral("\"v1\"\r\nX: 1");
    }
    void notModifiedWithoutTagIsAnError()
    {
        QFETCH(QString, etag);
        server->route("/api/dash/goals", Response::json(304, "").header("ETag", "\"v1\""));
        const auto result = awaitTask(client->fetch("goals", etag));
        QVERIFY(!result.ok());
        QCOMPARE(result.error(), APIError::decoding("unexpected 304"));
        // Checks the premise too: the error is only right if the request really named no copy.
        QVERIFY(!server->requests().first().hasHeader("If-None-Match"));
    }

    void fetchReturnsBytesAndTag_data()
    {
        QTest::addColumn<QByteArray>("etag");
        QTest::addColumn<std::optional<QString>>("expected");
        // The weak-tag prefix W/ has to come back as part of the tag, since the caller later sends
        // the same text again.
        QTest::newRow("with tag") << QByteArray("W/\"abc\"") << std::optional<QString>("W/\"abc\"");
        QTest::newRow("without tag") << QByteArray() << std::optional<QString>();
    }
    void fetchReturnsBytesAndTag()
    {
        QFETCH(QByteArray, etag);
        QFETCH(std::optional<QString>, expected);
        Response r = Response::json(200, R"({"ok":true,"data":[]})");
        // An empty cell leaves the header out altogether, which is why the expected value is an
        // empty optional and not an empty string.
        if (!etag.isEmpty())
            r.header("ETag", etag);
        server->route("/api/dash/goals", r);
        // An empty tag is treated like none at all, so no If-None-Match goes out.
        const auto result = awaitTask(client->fetch("goals", ""));
        QCOMPARE(*result, FetchResult::fresh(R"({"ok":true,"data":[]})", expected));
        QVERIFY(!server->requests().first().hasHeader("If-None-Match"));
    }

    // A line break inside a tag would start a new header line in the request. The whole tag is
    // left out, not cut at the break, and the fetch still goes ahead as an unconditional one.
    void tagThatCouldSplitTheHeaderIsNotSent()
    {
        server->route("/api/dash/goals", Response::json(200, "{}"));
        QVERIFY(awaitTask(client->fetch("goals", "\"v1\"\r\nX-Evil: 1")).ok());
        QVERIFY(!server->requests().first().hasHeader("If-None-Match"));
        QVERIFY(!server->requests().first().hasHeader("X-Evil"));
    }

    // ---- files

    void badFileIDsSendNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("31") << fileID.left(31);
        QTest::newRow("33") << fileID + "0";
        QTest::newRow("upper case") << fileID.toUpper();
        // This one is exactly 32 characters long, so a check of the length alone would let it
        // through; the dots, slashes and letters beyond f are what rule it out.
        QTest::newRow("path") << QStringLiteral("../../../etc/passwd0123456789abc");
    }
    void badFileIDsSendNothing()
    {
        QFETCH(QString, id);
        const auto result = awaitTask(client->file(id));
        QCOMPARE(result.error(), APIError::rejected("bad-id", "That file cannot be opened."));
        QCOMPARE(result.error().message(), "That file cannot be opened.");
        // The id is judged before anything is sent, so the server sees no request at all.
        QCOMPARE(server->requestCount(), 0);
    }

    void fileDownload()
    {
        server->enqueue("/api/dash/file/" + fileID.toLatin1(), Response::json(200, "PDFBYTES").header("ETag", "x"));
        // The second call gets a 304. file() is given no tag, so there is no copy the answer could
        // confirm, and it ends as a decoding error.
        server->enqueue("/api/dash/file/" + fileID.toLatin1(), Response::json(304, ""));
        QCOMPARE(*awaitTask(client->file(fileID)), QByteArray("PDFBYTES"));
        QCOMPARE(awaitTask(client->file(fileID)).error(), APIError::decoding("unexpected 304 for a file"));
    }

    // ---- JSON GET and POSTs

    void getParsesAndRefuses()
    {
        // The three answers go to the three calls below in order. A 200 that is not JSON yields an
        // empty JSONValue, not an error. A boolean false in "ok" is a refusal, while the string
        // "false" is not, so the third answer passes and its status can be read.
        server->enqueue("/api/team/seat/status", Response::json(200, "not json"));
        server->enqueue("/api/team/seat/status", Response::json(200, R"({"ok":false,"reason":"expired"})"));
        server->enqueue("/api/team/seat/status", Response::json(200, R"({"ok":"false","status":"ready"})"));
        QCOMPARE(*awaitTask(client->get("/api/team/seat/status")), JSONValue());
        QCOMPARE(awaitTask(client->get("/api/team/seat/status")).error(), APIError::rejected("expired"));
        const auto passed = awaitTask(client->get("/api/team/seat/status"));
        QCOMPARE(passed->find("status")->stringValue(), QString("ready"));
    }

    // Even a 403 with "ok":false comes back as a success holding status and body; the caller
    // decides what they mean.
    void rawPostJudgesNothing()
    {
        server->route("/api/team/account/delete", Response::json(403, R"({"ok":false,"reason":"code"})"));
        const auto result = awaitTask(client->postRaw("/api/team/account/delete", {{"code", "123456"}}));
        QVERIFY(result.ok());
        QCOMPARE(result->status, 403);
        QCOMPARE(result->body.find("reason")->stringValue(), QString("code"));
        const auto &sent = server->requests().first();
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
        // Compares parsed values, so spacing or key order in the sent text cannot fail the test.
        QCOMPARE(*JSONValue::fromJson(sent.body), JSONValue(JSONValue::Object{{"code", "123456"}}));
    }

    // The refusal arrives inside a 200. Were the turn for "draft|p-1" kept after it, every later
    // write for that draft would wait without end.
    void refusedPostHasReleasedItsTurn()
    {
        server->route("/api/dash/resolve", Response::json(200, R"({"ok":false,"reason":"already"})"));
        const auto result = awaitTask(client->postDash("resolve", {{"pid", "p-1"}}));
        QCOMPARE(result.error(), APIError::rejected("already"));
        QVERIFY(!client->isWriting("draft|p-1"));
    }

    void bodyThatCannotBeEncodedIsNotSent()
    {
        // JSON has no form for NaN, so encoding fails before the network is reached. The key "goal
        // new" must be free afterwards, or the next goal-create would be stuck behind a write that
        // never went out.
        const auto result = awaitTask(client->postDash("goal-create", {{"budget", std::nan("")}}));
        QCOMPARE(result.error(), APIError::decoding("encode"));
        QVERIFY(!client->isWriting("goal new"));
        QCOMPARE(server->requestCount(), 0);
    }

    // A goal's upload queues behind that goal's text messages; the main
    // chat's messages are not held up by it.
    void goalUploadTakesTheGoalsTurn()
    {
        // The held head keeps the text message in its turn until release(). Later requests to the
        // path fall to the route below and are answered at once.
        server->enqueue("/api/dash/capture", Response::json(200, R"({"ok":true})").holdHead());
        server->route("/api/dash/capture", Response::json(200, R"({"ok":true})"));
        auto text = client->postDash("capture", {{"text", "hello"}, {"goal", "g1"}});
        QVERIFY(waitForRequests(1));
        QVERIFY(client->isWriting("talk|g1"));
        // postData() takes ready-made JSON bytes, yet the goal inside them still sets the key,
        // here "talk|g1". The next body names no goal and goes under "talk".
        auto upload = client->postData("capture", R"({"text":"see file","goal":"g1","files":[{"data":"AAAA"}]})");
        auto mainChat = client->postData("capture", R"({"text":"main","files":[]})");
        QVERIFY(awaitTask(mainChat).ok());
        // The text message and the main chat are the two requests so far. The upload is the one
        // waiter, and it becomes the third request after release().
        QCOMPARE(server->requestCount(), 2);
        QCOMPARE(client->waitingWriters("talk|g1"), 1);
        server->release();
        QVERIFY(awaitTask(text).ok());
        QVERIFY(awaitTask(upload).ok());
        QCOMPARE(server->requestCount(), 3);
    }

    // Writes with equal keys wait for one another and writes with different keys do not, so each
    // row fixes what may run side by side.
    void writeKeys_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<JSONValue>("body");
        QTest::addColumn<QString>("key");
        using O = JSONValue::Object;
        QTest::newRow("resolve") << "/api/dash/resolve" << JSONValue(O{{"pid", "p9"}}) << "draft|p9";
        QTest::newRow("cancel reason") << "/api/dash/cancel-reason" << JSONValue(O{{"pid", "p9"}}) << "draft|p9";
        // A missing or non-string pid leaves the second part empty instead of failing, so such
        // writes share one queue.
        QTest::newRow("draft edit no pid") << "/api/dash/draft-edit" << JSONValue(O{}) << "draft|";
        QTest::newRow("numeric pid") << "/api/dash/resolve" << JSONValue(O{{"pid", 7}}) << "draft|";
        // Both ids count, so two steps of one goal do not hold each other up.
        QTest::newRow("step") << "/api/dash/goal-task-set" << JSONValue(O{{"goalId", "g"}, {"taskId", "t"}})
                              << "goal step|g|t";
        QTest::newRow("add") << "/api/dash/goal-task-add" << JSONValue(O{{"goalId", "g"}}) << "goal add|g";
        QTest::newRow("capture main") << "/api/dash/capture" << JSONValue(O{{"goal", ""}}) << "talk";
        QTest::newRow("capture no goal") << "/api/dash/capture" << JSONValue(O{}) << "talk";
        QTest::newRow("capture goal") << "/api/dash/capture" << JSONValue(O{{"goal", "g2"}}) << "talk|g2";
        // A goalId in the body is ignored here: all creations share one queue.
        QTest::newRow("create") << "/api/dash/goal-create" << JSONValue(O{{"goalId", "x"}}) << "goal new";
        // These five share one key per goal, so changes to the state of that goal reach the server
        // in the order they were made.
        for (const char *name : {"goal-helper", "goal-close", "goal-reopen", "goal-outcome", "goal-guard"})
            QTest::newRow(name) << QStringLiteral("/api/dash/") + name << JSONValue(O{{"goalId", "g"}})
                                << "goal state|g";
        for (const char *name : {"device-pair", "device-revoke", "apns-register"})
            QTest::newRow(name) << QStringLiteral("/api/dash/") + name << JSONValue(O{}) << "account";
        QTest::newRow("auth") << "/auth/login" << JSONValue(O{}) << "account";
        // Without a rule of its own, a path becomes its own key, and only writes to that same
        // endpoint queue up.
        QTest::newRow("seat") << "/api/team/seat/start" << JSONValue(O{}) << "endpoint|/api/team/seat/start";
        QTest::newRow("other dash") << "/api/dash/memory-stage" << JSONValue(O{}) << "endpoint|/api/dash/memory-stage";
    }
    void writeKeys()
    {
        QFETCH(QString, path);
        QFETCH(JSONValue, body);
        QFETCH(QString, key);
        // objectPtr() can be dereferenced because each row builds its body from an object, even if
        // an empty one.
        QCOMPARE(APIClient::writeKey(path, *body.objectPtr()), key);
    }

    // ---- envelope

    void envelope()
    {
        QCOMPARE(APIClient::decodeEnvelope<Note>(R"({"ok":true})").error(), APIError::decoding("missing data"));
        QCOMPARE(APIClient::decodeEnvelope<Note>(R"({"ok":true,"data":null})").error(),
                 APIError::decoding("missing data"));
        // decodeEnvelope() does not judge "ok": the data is decoded even under false.
        QCOMPARE(APIClient::decodeEnvelope<Note>(R"({"ok":false,"data":{"text":"kept"}})")->text, "kept");
        // The body is 501 bytes of broken JSON, while the detail kept in the error may not pass
        // 200, so a long answer is not carried along whole.
        const auto broken = APIClient::decodeEnvelope<Note>(QByteArray("{") + QByteArray(500, 'x'));
        QCOMPARE(broken.error().kind(), APIError::Kind::Decoding);
        QVERIFY(broken.error().decodingDetail().size() <= 200);
        QCOMPARE(APIClient::decodeEnvelope<Note>(R"({"ok":true,"data":{"nope":1}})").error().kind(),
                 APIError::Kind::Decoding);
    }
};

VEZARU_TEST_MAIN(TestAPICalls)
#include "tst_apicalls.moc"
