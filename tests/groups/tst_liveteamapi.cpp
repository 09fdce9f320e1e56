/*
 * Drives LiveTeamAPI against a local HTTP server and checks both what it sends and what it makes
 * of the answers. Table rows name an operation and its arguments as strings; call hands them to
 * run, which awaits the matching method and keeps only the error, while tests that need the value
 * itself use finish. A test sets the answer first, then makes the call, then looks at the requests
 * the server recorded. Server, client and token are made anew before each test function and each
 * data row, so request counts start from zero.
 */
#include "PayloadFixtures.h"
#include "TaskWait.h"
#include "TestHttpServer.h"
#include "TestMain.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/LiveTeamAPI.h"

#include <QTest>

namespace {

// Well-formed ids that pass the client's own checks. Rows for bad input spoil one of them at a
// time, so the refusal can be put down to that argument.
const QString G = QStringLiteral("g-abc123def456");
const QString P = QStringLiteral("p-0123456789az");
const QString A = QStringLiteral("a0123456789");
const QString T = QStringLiteral("tabcdef0123");
// Goal ids may hold capitals, underscores and hyphens, while a group id with capitals is refused.
const QString Q = QStringLiteral("goal_2026-Q4");
const QString W = QStringLiteral("p-abcdefabcdef");

// Service results have no empty state, so they are awaited through an optional.
template <typename T> QCoro::Task<std::optional<T>> held(QCoro::Task<T> task)
{
    // A QCoro task can be moved but not copied, so it is handed on. The co_return wraps the
    // awaited value in the optional. The template parameter T hides the task id constant of the
    // same name here and in finish.
    co_return co_await std::move(task);
}
// The star removes only the optional that held added. What comes back is still the service result,
// which may carry an error, so callers test it before reading the value.
template <typename T> T finish(QCoro::Task<T> &&task)
{
    return *awaitTask(held(std::move(task)));
}

// Copies the error out, so it outlives the temporary result it came from. Only the outer result is
// tested: a create that succeeded without a record holds an empty optional and still counts as
// success.
template <typename Result> std::optional<APIError> errorOf(const Result &result)
{
    if (result)
        return std::nullopt;
    return result.error();
}

// Runs one operation by name and gives its error, or none on success.
QCoro::Task<std::optional<APIError>> run(LiveTeamAPI *api, QString op, QStringList a)
{
    // A missing argument reads as an empty string, because value() returns a default past the end
    // of the list, so rows may leave out trailing arguments. The operation and its arguments are
    // taken by value, which gives the coroutine its own copies to keep while it is suspended.
    if (op == "groups")
        co_return errorOf(co_await api->groups());
    if (op == "createGroup")
        co_return errorOf(co_await api->createGroup(a.value(0), a.value(1)));
    if (op == "page")
        co_return errorOf(co_await api->page(a.value(0)));
    // Name, address and role are fixed here, so the expected body for this operation is always Ada
    // as a manager and rows vary only the group.
    if (op == "invite")
        co_return errorOf(co_await api->invite(a.value(0), "Ada", "ada@example.com", GroupRole::manager));
    if (op == "setRole")
        co_return errorOf(co_await api->setRole(a.value(0), a.value(1), GroupRole::guest));
    if (op == "removePerson")
        co_return errorOf(co_await api->removePerson(a.value(0), a.value(1)));
    if (op == "leave")
        co_return errorOf(co_await api->leave(a.value(0)));
    if (op == "messages") {
        // The presence of a third argument decides, not its content. {G, "50"} passes no cursor,
        // while {G, "0", ""} passes one that is present but empty, and the two are separate cases
        // for the client.
        const std::optional<QString> after = a.size() > 2 ? std::optional<QString>(a.value(2)) : std::nullopt;
        co_return errorOf(co_await api->messages(a.value(0), a.value(1).toInt(), after));
    }
    if (op == "post")
        co_return errorOf(co_await api->post(a.value(0), a.value(1)));
    if (op == "markRead")
        co_return errorOf(co_await api->markRead(a.value(0), a.value(1)));
    if (op == "report")
        co_return errorOf(co_await api->report(a.value(0), a.value(1), ReportReason::harassment));
    if (op == "removeMessage")
        co_return errorOf(co_await api->removeMessage(a.value(0), a.value(1)));
    if (op == "block")
        co_return errorOf(co_await api->block(a.value(0)));
    if (op == "unblock")
        co_return errorOf(co_await api->unblock(a.value(0)));
    if (op == "blocked")
        co_return errorOf(co_await api->blocked());
    if (op == "reportTimeZone")
        co_return errorOf(co_await api->reportTimeZone(a.value(0)));
    if (op == "agents")
        co_return errorOf(co_await api->agents(a.value(0)));
    // No name and no force: the expected body must then lack both keys. The named variant below
    // sets both, along with the other autonomy, scope and kind.
    if (op == "createAgent")
        co_return errorOf(co_await api->createAgent(a.value(0), std::nullopt, AgentAutonomy::taps, AgentScope::group(),
                                                    GroupAgentKind::project, false));
    if (op == "createAgentNamed")
        co_return errorOf(co_await api->createAgent(a.value(0), QStringLiteral(" Zed "), AgentAutonomy::automatic,
                                                    AgentScope::goal("q1"), GroupAgentKind::social, true));
    if (op == "reroll")
        co_return errorOf(co_await api->reroll(a.value(0), a.value(1)));
    if (op == "rename")
        co_return errorOf(co_await api->rename(a.value(0), a.value(1), a.value(2)));
    if (op == "renameForce")
        co_return errorOf(co_await api->rename(a.value(0), a.value(1), a.value(2), true));
    if (op == "setAutonomy")
        co_return errorOf(co_await api->setAutonomy(a.value(0), a.value(1), AgentAutonomy::automatic));
    if (op == "setFloor") {
        // With one switch off and the others on, the body shows that money is written under its
        // own key. Six equal values could not show a mix-up.
        AgentFloor floor = AgentFloor::allOn();
        floor.money = false;
        co_return errorOf(co_await api->setFloor(a.value(0), a.value(1), floor));
    }
    if (op == "pause")
        co_return errorOf(co_await api->pause(a.value(0), a.value(1)));
    if (op == "resume")
        co_return errorOf(co_await api->resume(a.value(0), a.value(1)));
    if (op == "removeAgent")
        co_return errorOf(co_await api->removeAgent(a.value(0), a.value(1)));
    if (op == "tasks")
        co_return errorOf(co_await api->tasks(a.value(0), a.value(1)));
    if (op == "createTask") {
        // Built before the await: GCC 12 destroys the members of an aggregate
        // made inside an awaiting expression twice (seen in optimised builds).
        GroupTaskDraft draft{a.value(2), a.value(3), a.value(4), a.value(5)};
        co_return errorOf(co_await api->createTask(a.value(0), a.value(1), std::move(draft)));
    }
    if (op == "accept")
        co_return errorOf(co_await api->accept(a.value(0), a.value(1)));
    if (op == "decline")
        co_return errorOf(co_await api->decline(a.value(0), a.value(1), a.value(2)));
    if (op == "markDone")
        co_return errorOf(co_await api->markDone(a.value(0), a.value(1)));
    if (op == "comment")
        co_return errorOf(co_await api->comment(a.value(0), a.value(1), a.value(2)));
    if (op == "reassign")
        co_return errorOf(co_await api->reassign(a.value(0), a.value(1), a.value(2)));
    if (op == "redate")
        co_return errorOf(co_await api->redate(a.value(0), a.value(1), a.value(2)));
    if (op == "edit") {
        auto given = [](const QString &s) { return s == "<none>" ? std::nullopt : std::optional<QString>(s); };
        co_return errorOf(co_await api->edit(a.value(0), a.value(1), given(a.value(2)), given(a.value(3))));
    }
    // A misspelt operation in a table stops the run at once instead of passing as a success. It
    // also ends the coroutine's last path, which has no value to return.
    qFatal("unknown operation");
}

} // namespace

// The team service's HTTP leg against a real local server: requests, error
// bodies, identifier and text checks, and the reading of every answer.
class TestLiveTeamAPI : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHttpServer> server;
    // Declared after the server, so it is destroyed first if both are still alive when the test
    // object goes, the same order cleanup uses.
    std::unique_ptr<LiveTeamAPI> api;
    // Read through a callback rather than copied into the client, so a test can change it between
    // two requests.
    QString token = QStringLiteral("tok-123");

    // Every request gets this answer from now on.
    void answer(int status, const QByteArray &body = {})
    {
        // Status and body are captured by value, because the handler runs when a request arrives,
        // after this function has returned.
        server->setFallback(
            [status, body](const TestHttpServer::Request &) { return TestHttpServer::Response::json(status, body); });
    }

    // Waits until the operation has finished, so the recorded requests can be examined as soon as
    // it returns.
    std::optional<APIError> call(const QString &op, const QStringList &args = {})
    {
        return awaitTask(run(api.get(), op, args));
    }

private Q_SLOTS:
    // QTest runs this before each test function and again before each data row, so no request or
    // token carries over from one row to the next.
    void init()
    {
        server = std::make_unique<TestHttpServer>();
        // The server has to be listening before its base URL is read, since the client below is
        // built from that URL.
        QVERIFY(server->listen());
        answer(200, "{}");
        token = QStringLiteral("tok-123");
        // The lambda reads the member each time it is called. Capturing a copy of the token would
        // break the tests that clear or replace it after this point.
        api = std::make_unique<LiveTeamAPI>(server->baseUrl(), [this] { return token; });
    }
    // The client goes before the server it talks to. A test may already have dropped the client,
    // in which case the reset does nothing.
    void cleanup()
    {
        api.reset();
        server.reset();
    }

    void errorBodies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The kind travels through the table as an int and is compared as one. For kinds other
        // than Rejected, the reason and message columns are left empty and are not compared.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        using K = APIError::Kind;
        const QString busy = QStringLiteral("This group is busy. Try again in a moment.");
        // 503 is kept apart from 500 and 502: it is a refusal with the reason "busy" and a ready
        // sentence, not a server error. An empty error text counts as none and gets the same
        // sentence.
        QTest::newRow("503 empty") << 503 << QByteArray() << int(K::Rejected) << "busy" << busy;
        QTest::newRow("503 empty error") << 503 << QByteArray(R"({"error":""})") << int(K::Rejected) << "busy" << busy;
        // The service's own code and text replace both defaults.
        QTest::newRow("503 own code and text")
            << 503 << QByteArray(R"({"code":"full","error":"Too many."})") << int(K::Rejected) << "full"
            << "Too many.";
        // With neither code nor reason in the body, the reason is made from the status: 404 gives
        // "http404".
        QTest::newRow("404 no body") << 404 << QByteArray() << int(K::Rejected) << "http404"
                                     << "";
        QTest::newRow("404 reason") << 404 << QByteArray(R"({"reason":"gone"})") << int(K::Rejected) << "gone"
                                    << "";
        QTest::newRow("code beats reason") << 403 << QByteArray(R"({"code":"forbidden","reason":"nope","error":"No."})")
                                           << int(K::Rejected) << "forbidden"
                                           << "No.";
        // A code that is a number is passed over, not turned into "5", so the reason field is used
        // next.
        QTest::newRow("code not text") << 400 << QByteArray(R"({"code":5,"reason":"bad-text"})") << int(K::Rejected)
                                       << "bad-text"
                                       << "";
        QTest::newRow("409 is a plain refusal")
            << 409 << QByteArray(R"({"reason":"name-conflict"})") << int(K::Rejected) << "name-conflict"
            << "";
        // A body that cannot be parsed is treated like a missing one, so the markup does not end
        // up in the message.
        QTest::newRow("400 not JSON") << 400 << QByteArray("<html>oops</html>") << int(K::Rejected) << "http400"
                                      << "";
        // A status below 400 is not a success for that alone.
        QTest::newRow("304") << 304 << QByteArray() << int(K::Rejected) << "http304"
                             << "";
        // The kind alone tells the caller what happened, so the code in the body is not checked.
        // The same holds for the 401 and 500 rows.
        QTest::newRow("429") << 429 << QByteArray(R"({"code":"rate"})") << int(K::RateLimited) << ""
                             << "";
        QTest::newRow("401") << 401 << QByteArray(R"({"code":"expired"})") << int(K::Unauthorized) << ""
                             << "";
        QTest::newRow("500") << 500 << QByteArray(R"({"code":"x"})") << int(K::Server) << ""
                             << "";
        QTest::newRow("502") << 502 << QByteArray() << int(K::Server) << ""
                             << "";
        // A 200 can still be a refusal when the body says ok is false. With no code and no reason
        // given, the reason falls back to "bad".
        QTest::newRow("200 ok false") << 200 << QByteArray(R"({"ok":false,"error":"Not now."})") << int(K::Rejected)
                                      << "bad"
                                      << "Not now.";
        // Only the error field feeds the message. The reason "r" loses to the code and is not used
        // as text either.
        QTest::newRow("200 ok false code") << 200 << QByteArray(R"({"ok":false,"code":"not-invited","reason":"r"})")
                                           << int(K::Rejected) << "not-invited"
                                           << "";
    }
    void errorBodies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, reason);
        QFETCH(QString, message);
        answer(status, body);
        // The group id is valid, so the request does go out and the error can only come from the
        // answer.
        const auto error = call("leave", {G});
        QVERIFY(error);
        QCOMPARE(int(error->kind()), kind);
        if (error->kind() == APIError::Kind::Rejected) {
            QCOMPARE(error->reason(), reason);
            QCOMPARE(error->serviceMessage(), message);
        }
        if (error->kind() == APIError::Kind::Server)
            QCOMPARE(error->status(), status);
        // One request exactly, for 429 and 5xx rows too: the client reports the failure and does
        // not try again by itself.
        QCOMPARE(server->requests().size(), 1);
    }

    void successBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("result");
        QTest::newRow("ok true") << QByteArray(R"({"ok":true,"a":1})") << QByteArray(R"({"ok":true,"a":1})");
        QTest::newRow("no ok") << QByteArray(R"({"a":[1]})") << QByteArray(R"({"a":[1]})");
        // Only the JSON value false marks a refusal. The text "false" is ordinary data and passes
        // through.
        QTest::newRow("ok as text") << QByteArray(R"({"ok":"false"})") << QByteArray(R"({"ok":"false"})");
        // An unreadable body on a 200 is no error at this level but turns into null. The methods
        // above decide what that means: creates take it as done without a record, while a page
        // read needs its group.
        QTest::newRow("not JSON") << QByteArray("hello") << QByteArray("null");
        QTest::newRow("empty") << QByteArray() << QByteArray("null");
        QTest::newRow("array") << QByteArray("[1,2]") << QByteArray("[1,2]");
    }
    void successBodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, result);
        answer(200, body);
        // Building a request and sending it are separate steps. Building can fail, so the result
        // is checked before the star, and send then gives the parsed answer with no further
        // reading of its fields.
        const auto built = api->request(QStringLiteral("/api/team/groups"), "GET");
        QVERIFY(built);
        const auto reply = finish(api->send(*built));
        QVERIFY(reply);
        QCOMPARE(*reply, jsonOf(result));
    }

    void requestHeadersAndTimeouts()
    {
        answer(200, R"({"groups":[]})");
        QVERIFY(!call("groups"));
        QVERIFY(!call("leave", {G}));
        QCOMPARE(server->requests().size(), 2);
        for (const TestHttpServer::Request &seen : server->requests()) {
            QCOMPARE(seen.header("x-kq"), QByteArray("1"));
            QCOMPARE(seen.header("accept"), QByteArray("application/json"));
            QCOMPARE(seen.header("authorization"), QByteArray("Bearer tok-123"));
        }
        // The content type goes with a body only. The first request is a GET without one, the
        // second a POST that carries an empty object.
        QVERIFY(!server->requests()[0].hasHeader("content-type"));
        QCOMPARE(server->requests()[1].header("content-type"), QByteArray("application/json"));

        // These are built but not sent, because a timeout and a redirect policy cannot be seen
        // from the server's side.
        const auto get = api->request(QStringLiteral("/api/team/groups"), "GET");
        const auto post = api->request(QStringLiteral("/api/team/groups"), "POST", JSONValue::Object{});
        const auto remove = api->request(QStringLiteral("/x"), "DELETE");
        // Transfer timeouts are in milliseconds: 12 seconds for a GET, 20 seconds for the POST and
        // the DELETE.
        QCOMPARE(get->request.transferTimeout(), 12000);
        QCOMPARE(post->request.transferTimeout(), 20000);
        QCOMPARE(remove->request.transferTimeout(), 20000);
        QCOMPARE(post->body, QByteArray("{}"));
        // Under this policy Qt follows a redirect only to the same scheme, host and port, so the
        // bearer token is not carried to another origin.
        QCOMPARE(get->request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
                 int(QNetworkRequest::SameOriginRedirectPolicy));
    }

    void noTokenSendsNothing()
    {
        // An empty string counts as having no token. The client then answers with the unauthorized
        // error by itself, for a GET and a POST alike, and no request without a token goes out.
        token.clear();
        QVERIFY(!api->hasToken());
        const auto error = call("groups");
        QVERIFY(error);
        QCOMPARE(*error, APIError::unauthorized());
        QCOMPARE(call("leave", {G}), std::optional<APIError>(APIError::unauthorized()));
        QVERIFY(server->requests().isEmpty());
        token = QStringLiteral("t");
        QVERIFY(api->hasToken());
    }

    void tokenIsReadForEveryRequest()
    {
        answer(200, "{}");
        QVERIFY(!call("leave", {G}));
        token = QStringLiteral("second");
        QVERIFY(!call("leave", {G}));
        // A client that kept the token from its construction would still send "tok-123" here.
        QCOMPARE(server->requests()[1].header("authorization"), QByteArray("Bearer second"));
    }

    void unreachableServer()
    {
        // Listening for a moment lets the system pick a free port. Once closed, that port refuses
        // connections, which gives a quick failure without a fixed port number.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
        closed.close(); // nothing listens there any more
        // A client of its own is needed, since the one from init points at a server that is
        // running.
        LiveTeamAPI gone(url, [] { return QStringLiteral("t"); });
        const auto result = finish(gone.groups());
        QVERIFY(!result);
        QCOMPARE(result.error(), APIError::unreachable());
    }

    // Hostile or malformed ids and texts: each fails with its code and sentence
    // and nothing reaches the server.
    void checksSendNothing_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        // Each kind of id has its sentence. Helpers, tasks and goals share the last one, so those
        // rows differ only in which argument is spoiled.
        const QString group = QStringLiteral("That group could not be found.");
        const QString person = QStringLiteral("That person could not be found.");
        const QString message = QStringLiteral("That message could not be found.");
        const QString gone = QStringLiteral("That is not there any more. It may have been removed.");
        QTest::newRow("page short group") << "page" << QStringList{"g-abc"} << "bad-id" << group;
        // A pattern ending in a dollar sign also matches just before a final line break, so the
        // check must cover the whole string. The other newline rows guard the same point for
        // people, messages, helpers, goals, tasks and dates.
        QTest::newRow("page newline") << "page" << QStringList{G + "\n"} << "bad-id" << group;
        // Ids become part of the request path. Dots and slashes, or a question mark as in the next
        // row, could otherwise turn the request towards another target.
        QTest::newRow("page traversal") << "page" << QStringList{"../../admin"} << "bad-id" << group;
        QTest::newRow("page query") << "page" << QStringList{G + "?x=1"} << "bad-id" << group;
        QTest::newRow("page capital") << "page" << QStringList{"g-ABC123def456"} << "bad-id" << group;
        QTest::newRow("invite") << "invite" << QStringList{"g-abc123def456/x"} << "bad-id" << group;
        // Both ids are bad, and the group's sentence is expected, which fixes the order: the group
        // is checked before the person.
        QTest::newRow("setRole group first") << "setRole" << QStringList{"x", "y"} << "bad-id" << group;
        QTest::newRow("setRole person") << "setRole" << QStringList{G, "p-short"} << "bad-id" << person;
        QTest::newRow("removePerson person newline")
            << "removePerson" << QStringList{G, P + "\n"} << "bad-id" << person;
        QTest::newRow("leave empty") << "leave" << QStringList{""} << "bad-id" << group;
        QTest::newRow("messages") << "messages" << QStringList{"g-", "50"} << "bad-id" << group;
        QTest::newRow("post") << "post" << QStringList{"G-abc123def456", "hi"} << "bad-id" << group;
        // Ids are neither trimmed nor changed in case before the check. A leading space or a
        // capital prefix is refused, not repaired.
        QTest::newRow("markRead") << "markRead" << QStringList{" g-abc123def456", "1"} << "bad-id" << group;
        // Message ids are plain numbers without a leading zero. Sixteen digits are refused below,
        // while a row of requestShapes sends fifteen.
        QTest::newRow("report zero") << "report" << QStringList{G, "0"} << "bad-id" << message;
        QTest::newRow("report leading zero") << "report" << QStringList{G, "012"} << "bad-id" << message;
        QTest::newRow("report 16 digits") << "report" << QStringList{G, "1234567890123456"} << "bad-id" << message;
        QTest::newRow("removeMessage newline") << "removeMessage" << QStringList{G, "12\n"} << "bad-id" << message;
        // The id is well-formed but of the wrong kind: a person's id begins with "p-".
        QTest::newRow("block a group id") << "block" << QStringList{G} << "bad-id" << person;
        QTest::newRow("unblock slash") << "unblock" << QStringList{"p-0123456789a/"} << "bad-id" << person;
        QTest::newRow("agents") << "agents" << QStringList{"g-abc"} << "bad-id" << group;
        QTest::newRow("createAgent") << "createAgent" << QStringList{"g-abc"} << "bad-id" << group;
        QTest::newRow("reroll bad group") << "reroll" << QStringList{"g-abc", A} << "bad-id" << group;
        QTest::newRow("reroll short helper") << "reroll" << QStringList{G, "a12345"} << "bad-id" << gone;
        QTest::newRow("rename capital helper") << "rename" << QStringList{G, "A0123456789", "Zed"} << "bad-id" << gone;
        QTest::newRow("setAutonomy newline") << "setAutonomy" << QStringList{G, A + "\n"} << "bad-id" << gone;
        QTest::newRow("setFloor") << "setFloor" << QStringList{G, "a0123456789x"} << "bad-id" << gone;
        QTest::newRow("pause") << "pause" << QStringList{G, ""} << "bad-id" << gone;
        QTest::newRow("resume") << "resume" << QStringList{G, "../a0123456789"} << "bad-id" << gone;
        // As long as a valid helper id, but refused for its last letter, so the length alone is
        // not enough.
        QTest::newRow("removeAgent") << "removeAgent" << QStringList{G, "a012345678g"} << "bad-id" << gone;
        QTest::newRow("tasks goal slash") << "tasks" << QStringList{G, "q/1"} << "bad-id" << gone;
        QTest::newRow("tasks goal 65") << "tasks" << QStringList{G, QString(65, 'q')} << "bad-id" << gone;
        QTest::newRow("tasks goal newline") << "tasks" << QStringList{G, "q1\n"} << "bad-id" << gone;
        // Title and person are valid here, so the refusal comes from the empty goal id.
        QTest::newRow("createTask goal") << "createTask" << QStringList{G, "", "T", "", W, ""} << "bad-id" << gone;
        QTest::newRow("accept task") << "accept" << QStringList{G, "t123"} << "bad-id" << gone;
        QTest::newRow("markDone task newline") << "markDone" << QStringList{G, T + "\n"} << "bad-id" << gone;
        QTest::newRow("comment bad group") << "comment" << QStringList{"g", T, "hi"} << "bad-id" << group;
        // A helper's id is well-formed in its own right, yet a task can only be given to a person.
        // The sentence also differs from the usual one for an unknown person.
        QTest::newRow("reassign helper") << "reassign" << QStringList{G, T, A} << "bad-id"
                                         << QStringLiteral("Choose who it is for.");
        QTest::newRow("reassign blank") << "reassign" << QStringList{G, T, " " + W} << "bad-id"
                                        << QStringLiteral("Choose who it is for.");
        // The title is trimmed before it is judged, so white space alone counts as no title.
        QTest::newRow("createTask blank title") << "createTask" << QStringList{G, Q, " \n", "", W, ""} << "bad-task"
                                                << QStringLiteral("Give the task a short title.");
        // One character past the limit of 140.
        QTest::newRow("createTask long title") << "createTask" << QStringList{G, Q, QString(141, 't'), "", W, ""}
                                               << "bad-task" << QStringLiteral("Keep the title to 140 characters.");
        QTest::newRow("createTask long details")
            << "createTask" << QStringList{G, Q, "T", QString(2001, 'd'), W, ""} << "bad-task"
            << QStringLiteral("Keep the details to 2,000 characters.");
        QTest::newRow("createTask no assignee") << "createTask" << QStringList{G, Q, "T", "", "", ""} << "bad-task"
                                                << QStringLiteral("Choose who it is for.");
        // The shape is right but February has no 30th, so the day is checked against the calendar
        // and not only for its digits and hyphens.
        QTest::newRow("createTask bad day")
            << "createTask" << QStringList{G, Q, "T", "", W, "2026-02-30"} << "bad-task"
            << QStringLiteral("Write the date as year, month, day, for example 2026-10-07.");
        QTest::newRow("decline blank") << "decline" << QStringList{G, T, " \n "} << "bad-reason"
                                       << QStringLiteral("Tell them why you are turning it down.");
        // One past the limit. The length is taken after trimming: a row of requestShapes sends 280
        // characters with white space around them and passes.
        QTest::newRow("decline 281") << "decline" << QStringList{G, T, QString(281, 'r')} << "bad-reason"
                                     << QStringLiteral("Keep the reason to 280 characters.");
        QTest::newRow("comment blank") << "comment" << QStringList{G, T, "  "} << "bad-text"
                                       << QStringLiteral("Write a line first.");
        QTest::newRow("comment 2001") << "comment" << QStringList{G, T, QString(2001, 'c')} << "bad-text"
                                      << QStringLiteral("Write a line first.");
        QTest::newRow("redate 30 Feb") << "redate" << QStringList{G, T, "2026-02-30"} << "bad-date"
                                       << QStringLiteral("Write the date as year, month, day, for example 2026-10-07.");
        QTest::newRow("redate newline") << "redate" << QStringList{G, T, "2026-02-03\n"} << "bad-date"
                                        << QStringLiteral(
                                               "Write the date as year, month, day, for example 2026-10-07.");
        // A title that is given must not be blank, while a title that is absent skips the check,
        // as the row with long details shows.
        QTest::newRow("edit blank title") << "edit" << QStringList{G, T, "  ", "<none>"} << "bad-task"
                                          << QStringLiteral("Give the task a short title.");
        QTest::newRow("edit long title") << "edit" << QStringList{G, T, QString(141, 't'), "<none>"} << "bad-task"
                                         << QStringLiteral("Keep the title to 140 characters.");
        QTest::newRow("edit long details") << "edit" << QStringList{G, T, "<none>", QString(2001, 'd')} << "bad-task"
                                           << QStringLiteral("Keep the details to 2,000 characters.");
    }
    void checksSendNothing()
    {
        QFETCH(QString, op);
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        QFETCH(QString, message);
        // A 200 is ready and waiting, so a refusal with exactly this code and sentence must come
        // from the client's own check.
        answer(200, "{}");
        const auto error = call(op, args);
        QVERIFY(error);
        QCOMPARE(*error, APIError::rejected(reason, message));
        QVERIFY(server->requests().isEmpty());
    }

    // Method, path and body of every operation.
    void requestShapes_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body"); // JSON, or empty for none
        // The id as bytes, so that joining it to a path gives a QByteArray, the type declared for
        // the target column.
        const QByteArray g = G.toLatin1();
        QTest::newRow("groups") << "groups" << QStringList{} << QByteArray("GET") << QByteArray("/api/team/groups")
                                << QByteArray();
        // The name goes out as typed, spaces included, while the description is trimmed. A
        // description that trims to nothing leaves its key out, as the next row shows.
        QTest::newRow("createGroup trims description")
            << "createGroup" << QStringList{" Harvest ", "  for us \n"} << QByteArray("POST")
            << QByteArray("/api/team/groups") << QByteArray(R"({"name":" Harvest ","description":"for us"})");
        QTest::newRow("createGroup blank description")
            << "createGroup" << QStringList{"H", "   "} << QByteArray("POST") << QByteArray("/api/team/groups")
            << QByteArray(R"({"name":"H"})");
        QTest::newRow("page") << "page" << QStringList{G} << QByteArray("GET") << "/api/team/groups/" + g
                              << QByteArray();
        QTest::newRow("invite") << "invite" << QStringList{G} << QByteArray("POST")
                                << "/api/team/groups/" + g + "/people"
                                << QByteArray(R"({"name":"Ada","email":"ada@example.com","role":"manager"})");
        QTest::newRow("setRole") << "setRole" << QStringList{G, P} << QByteArray("POST")
                                 << "/api/team/groups/" + g + "/people/p-0123456789az/role"
                                 << QByteArray(R"({"role":"guest"})");
        // Removing a person is a POST with an empty object, whereas removing a helper further down
        // is a DELETE without a body.
        QTest::newRow("removePerson") << "removePerson" << QStringList{G, P} << QByteArray("POST")
                                      << "/api/team/groups/" + g + "/people/p-0123456789az/remove" << QByteArray("{}");
        QTest::newRow("leave") << "leave" << QStringList{G} << QByteArray("POST") << "/api/team/groups/" + g + "/leave"
                               << QByteArray("{}");
        QTest::newRow("messages") << "messages" << QStringList{G, "50"} << QByteArray("GET")
                                  << "/api/team/groups/" + g + "/messages?limit=50" << QByteArray();
        // The limit is held between 1 and 200: 0 becomes 1 here and 500 becomes 200 in the next
        // row. The empty cursor is left out of the query.
        QTest::newRow("messages limit 0") << "messages" << QStringList{G, "0", ""} << QByteArray("GET")
                                          << "/api/team/groups/" + g + "/messages?limit=1" << QByteArray();
        QTest::newRow("messages limit 500") << "messages" << QStringList{G, "500", "c1"} << QByteArray("GET")
                                            << "/api/team/groups/" + g + "/messages?limit=200&after=c1" << QByteArray();
        // The characters & = + # and the space must be escaped, or they would end the value, start
        // a fragment or be read as something else. Slash and colon are allowed in a query and stay
        // as they are.
        QTest::newRow("messages cursor encoded")
            << "messages" << QStringList{G, "50", "a&b=c+d#e f/g:h"} << QByteArray("GET")
            << "/api/team/groups/" + g + "/messages?limit=50&after=a%26b%3Dc%2Bd%23e%20f/g:h" << QByteArray();
        // A group message keeps its spaces and line break, while a comment on a task is trimmed
        // before it is sent.
        QTest::newRow("post") << "post" << QStringList{G, " hi\n"} << QByteArray("POST")
                              << "/api/team/groups/" + g + "/messages" << QByteArray(R"({"text":" hi\n"})");
        // The cursor travels in the JSON body and not in the path, and it is passed on without an
        // id check.
        QTest::newRow("markRead") << "markRead" << QStringList{G, "anything"} << QByteArray("POST")
                                  << "/api/team/groups/" + g + "/read" << QByteArray(R"({"cursor":"anything"})");
        QTest::newRow("report") << "report" << QStringList{G, "123456789012345"} << QByteArray("POST")
                                << "/api/team/groups/" + g + "/messages/123456789012345/report"
                                << QByteArray(R"({"reason":"harassment"})");
        QTest::newRow("removeMessage") << "removeMessage" << QStringList{G, "1"} << QByteArray("POST")
                                       << "/api/team/groups/" + g + "/messages/1/remove" << QByteArray("{}");
        QTest::newRow("block") << "block" << QStringList{P} << QByteArray("POST")
                               << QByteArray("/api/team/people/p-0123456789az/block") << QByteArray("{}");
        QTest::newRow("unblock") << "unblock" << QStringList{P} << QByteArray("POST")
                                 << QByteArray("/api/team/people/p-0123456789az/unblock") << QByteArray("{}");
        QTest::newRow("blocked") << "blocked" << QStringList{} << QByteArray("GET")
                                 << QByteArray("/api/team/people/blocked") << QByteArray();
        QTest::newRow("reportTimeZone") << "reportTimeZone" << QStringList{"Europe/Berlin"} << QByteArray("POST")
                                        << QByteArray("/api/team/me/tz") << QByteArray(R"({"tz":"Europe/Berlin"})");
        QTest::newRow("agents") << "agents" << QStringList{G} << QByteArray("GET")
                                << "/api/team/groups/" + g + "/agents" << QByteArray();
        QTest::newRow("createAgent plain")
            << "createAgent" << QStringList{G} << QByteArray("POST") << "/api/team/groups/" + g + "/agents"
            << QByteArray(R"({"autonomy":"taps","scope":"group","kind":"project"})");
        // The enum value automatic is written as "auto", and a goal scope joins its id to a
        // prefix: "q1" gives "goal:q1".
        QTest::newRow("createAgent named")
            << "createAgentNamed" << QStringList{G} << QByteArray("POST") << "/api/team/groups/" + g + "/agents"
            << QByteArray(R"({"autonomy":"auto","scope":"goal:q1","kind":"social","name":" Zed ","force":true})");
        QTest::newRow("reroll") << "reroll" << QStringList{G, A} << QByteArray("POST")
                                << "/api/team/groups/" + g + "/agents/a0123456789/reroll" << QByteArray("{}");
        QTest::newRow("rename untrimmed")
            << "rename" << QStringList{G, A, " Zed "} << QByteArray("POST")
            << "/api/team/groups/" + g + "/agents/a0123456789/rename" << QByteArray(R"({"name":" Zed "})");
        // The force key appears only when it is true. The row before sends the name alone.
        QTest::newRow("rename force") << "renameForce" << QStringList{G, A, "Zed"} << QByteArray("POST")
                                      << "/api/team/groups/" + g + "/agents/a0123456789/rename"
                                      << QByteArray(R"({"name":"Zed","force":true})");
        QTest::newRow("setAutonomy") << "setAutonomy" << QStringList{G, A} << QByteArray("POST")
                                     << "/api/team/groups/" + g + "/agents/a0123456789/autonomy"
                                     << QByteArray(R"({"autonomy":"auto"})");
        QTest::newRow("setFloor")
            << "setFloor" << QStringList{G, A} << QByteArray("POST")
            << "/api/team/groups/" + g + "/agents/a0123456789/floor"
            << QByteArray(
                   R"({"money":false,"delete":true,"people":true,"settings":true,"accounts":true,"private":true})");
        QTest::newRow("pause") << "pause" << QStringList{G, A} << QByteArray("POST")
                               << "/api/team/groups/" + g + "/agents/a0123456789/pause" << QByteArray("{}");
        QTest::newRow("resume") << "resume" << QStringList{G, A} << QByteArray("POST")
                                << "/api/team/groups/" + g + "/agents/a0123456789/resume" << QByteArray("{}");
        QTest::newRow("removeAgent") << "removeAgent" << QStringList{G, A} << QByteArray("DELETE")
                                     << "/api/team/groups/" + g + "/agents/a0123456789" << QByteArray();
        QTest::newRow("tasks") << "tasks" << QStringList{G, Q} << QByteArray("GET")
                               << "/api/team/groups/" + g + "/goals/goal_2026-Q4/tasks" << QByteArray();
        // Empty details leave their key out, but an empty due day is sent as an empty string.
        // Title and details also differ in trimming: the next row keeps the spaces around the
        // details.
        QTest::newRow("createTask") << "createTask" << QStringList{G, Q, "  Plan \n", "", W, ""} << QByteArray("POST")
                                    << "/api/team/groups/" + g + "/goals/goal_2026-Q4/tasks"
                                    << QByteArray(R"({"title":"Plan","assignee":"p-abcdefabcdef","due":""})");
        QTest::newRow("createTask details")
            << "createTask" << QStringList{G, Q, "Plan", " d ", W, "2026-10-07"} << QByteArray("POST")
            << "/api/team/groups/" + g + "/goals/goal_2026-Q4/tasks"
            << QByteArray(R"({"title":"Plan","assignee":"p-abcdefabcdef","due":"2026-10-07","details":" d "})");
        QTest::newRow("accept") << "accept" << QStringList{G, T} << QByteArray("POST")
                                << "/api/team/groups/" + g + "/tasks/tabcdef0123/accept" << QByteArray("{}");
        // 283 characters are given: two spaces, 280 letters and a line break. Trimming leaves 280,
        // which is just within the limit.
        QTest::newRow("decline trimmed 280")
            << "decline" << QStringList{G, T, "  " + QString(280, 'r') + "\n"} << QByteArray("POST")
            << "/api/team/groups/" + g + "/tasks/tabcdef0123/decline"
            << "{\"reason\":\"" + QByteArray(280, 'r') + "\"}";
        QTest::newRow("markDone") << "markDone" << QStringList{G, T} << QByteArray("POST")
                                  << "/api/team/groups/" + g + "/tasks/tabcdef0123/done" << QByteArray("{}");
        QTest::newRow("comment") << "comment" << QStringList{G, T, " ok "} << QByteArray("POST")
                                 << "/api/team/groups/" + g + "/tasks/tabcdef0123/comment"
                                 << QByteArray(R"({"text":"ok"})");
        QTest::newRow("reassign") << "reassign" << QStringList{G, T, W} << QByteArray("POST")
                                  << "/api/team/groups/" + g + "/tasks/tabcdef0123/reassign"
                                  << QByteArray(R"({"assignee":"p-abcdefabcdef"})");
        // An empty day is accepted without the calendar check and sent as such, unlike a day that
        // is malformed.
        QTest::newRow("redate clear") << "redate" << QStringList{G, T, ""} << QByteArray("POST")
                                      << "/api/team/groups/" + g + "/tasks/tabcdef0123/redate"
                                      << QByteArray(R"({"due":""})");
        // 2028 is divisible by 4 and not by 100, so it is a leap year and 29 February exists.
        QTest::newRow("redate") << "redate" << QStringList{G, T, "2028-02-29"} << QByteArray("POST")
                                << "/api/team/groups/" + g + "/tasks/tabcdef0123/redate"
                                << QByteArray(R"({"due":"2028-02-29"})");
        // An edit with no field given is not dropped; it still sends its request with an empty
        // object.
        QTest::newRow("edit nothing") << "edit" << QStringList{G, T, "<none>", "<none>"} << QByteArray("POST")
                                      << "/api/team/groups/" + g + "/tasks/tabcdef0123/edit" << QByteArray("{}");
        // Empty details are given, not absent, so the key is sent. Creating a task leaves it out
        // in the same case, since there is nothing to clear yet.
        QTest::newRow("edit clear details")
            << "edit" << QStringList{G, T, "<none>", ""} << QByteArray("POST")
            << "/api/team/groups/" + g + "/tasks/tabcdef0123/edit" << QByteArray(R"({"details":""})");
        QTest::newRow("edit title") << "edit" << QStringList{G, T, "  Plan ", "<none>"} << QByteArray("POST")
                                    << "/api/team/groups/" + g + "/tasks/tabcdef0123/edit"
                                    << QByteArray(R"({"title":"Plan"})");
    }
    void requestShapes()
    {
        QFETCH(QString, op);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        answer(200, "{}");
        (void)call(op, args); // some answers of "{}" are unreadable; the request is what counts here
        // Checked first, because reading the first request needs the list to hold one.
        QCOMPARE(server->requests().size(), 1);
        const TestHttpServer::Request &seen = server->requests().first();
        QCOMPARE(seen.method, method);
        QCOMPARE(seen.target, target);
        // Bodies are compared once parsed, so spacing does not matter. An empty column means that
        // no bytes may be sent, which is not the same as an empty object.
        if (body.isEmpty())
            QVERIFY(seen.body.isEmpty());
        else
            QCOMPARE(jsonOf(seen.body), jsonOf(body));
    }

    void readsGroups()
    {
        // Of four entries, the one with an empty id and the one without an id are dropped, so "B"
        // moves up to index 1. It has no role and is read as a guest.
        answer(200, R"({"groups":[{"id":"g-abc123def456","name":"A","role":"owner","unread":2},
                                          {"id":"","name":"dropped"},{"name":"no id"},
                                          {"id":"g-bbbbbbbbbbbb","name":"B"}]})");
        const auto groups = finish(api->groups());
        QVERIFY(groups);
        QCOMPARE(groups->size(), 2);
        QCOMPARE(groups->at(0).role, GroupRole(GroupRole::owner));
        QCOMPARE(groups->at(0).unread, qint64(2));
        QCOMPARE(groups->at(1).role, GroupRole(GroupRole::guest));

        // A value of the wrong type where the list should be gives an empty list and not an error.
        answer(200, R"({"groups":{}})");
        QVERIFY(finish(api->groups())->isEmpty());
    }

    void createGroupRoles()
    {
        answer(200, R"({"group":{"id":"g-abc123def456","name":"A","role":"guest"}})");
        auto created = finish(api->createGroup("A", ""));
        QVERIFY(created && *created);
        // Without a role beside the group, the caller counts as the owner of what they just made,
        // whatever the group record itself says.
        QCOMPARE((*created)->role, GroupRole(GroupRole::owner));

        // A role beside the group takes precedence over that default, and its capital letter does
        // not matter.
        answer(200, R"({"role":"Manager","group":{"id":"g-abc123def456","name":"A"}})");
        created = finish(api->createGroup("A", ""));
        QCOMPARE((*created)->role, GroupRole(GroupRole::manager));

        // An unknown role is read as guest. It must not fall back to owner, which is the default
        // for a missing role only.
        answer(200, R"({"role":"chief","group":{"id":"g-abc123def456","name":"A"}})");
        created = finish(api->createGroup("A", ""));
        QCOMPARE((*created)->role, GroupRole(GroupRole::guest));
    }

    // A create the service took but whose answer cannot be read is done, with
    // no record: calling again would make a second one.
    void createsWithoutARecordAreDone()
    {
        answer(200, R"({"ok":true})");
        // Two layers are at work: the outer result says that the create succeeded, the inner
        // optional says whether a record came with it.
        const auto group = finish(api->createGroup("A", ""));
        QVERIFY(group);
        QCOMPARE(*group, std::nullopt);
        const auto message = finish(api->post(G, "hi"));
        QVERIFY(message);
        QCOMPARE(*message, std::nullopt);
        const auto agent = finish(api->createAgent(G, std::nullopt, AgentAutonomy::taps, AgentScope::group()));
        QVERIFY(agent);
        QCOMPARE(*agent, std::nullopt);
        const auto task = finish(api->createTask(G, Q, GroupTaskDraft{"T", "", W, ""}));
        QVERIFY(task);
        QCOMPARE(*task, std::nullopt);
        // An answer that is not JSON is read as null and handled like one without a record.
        answer(200, "not json");
        QVERIFY(finish(api->post(G, "hi")));
        // Four creates of different kinds and one more message make five, so not one of them was
        // sent again for want of a record.
        QCOMPARE(server->requests().size(), 5);
    }

    void createsReadTheirRecord()
    {
        answer(200, R"({"message":{"id":7,"text":"hi","author":{"personId":"p-1","name":"Me"}}})");
        const auto message = finish(api->post(G, "hi"));
        // The star opens the result and the arrow reaches into the optional inside it. A numeric
        // message id is accepted and kept as text, so 7 becomes "7".
        QCOMPARE((*message)->id, QStringLiteral("7"));
        answer(200, R"({"agent":{"id":"a0123456789","name":"Gizmo"}})");
        const auto agent = finish(api->createAgent(G, std::nullopt, AgentAutonomy::taps, AgentScope::group()));
        QCOMPARE((*agent)->name, QStringLiteral("Gizmo"));
        answer(200, R"({"task":{"id":"t0123456789","title":"T","state":"open"}})");
        const auto task = finish(api->createTask(G, Q, GroupTaskDraft{"T", "", W, ""}));
        // The answer names no goal, so the task takes the one it was created under.
        QCOMPARE((*task)->goal, Q);
        QCOMPARE((*task)->state, GroupTaskState(GroupTaskState::open));
    }

    void unreadableAnswers()
    {
        // Unlike a create, these calls are of no use without their record, so an answer lacking it
        // is a decoding error that names what could not be read. Here the group is missing.
        answer(200, R"({"me":{"role":"owner"}})");
        const auto page = finish(api->page(G));
        QCOMPARE(page.error(), APIError::decoding("group page"));
        answer(200, R"({"agent":{"id":"x"}})");
        const auto rolled = finish(api->reroll(G, A));
        QCOMPARE(rolled.error(), APIError::decoding("agent"));
        // A number is not taken as a person's id, although a message's id may be one.
        answer(200, R"({"person":{"id":5}})");
        const auto invited = finish(api->invite(G, "Ada", "a@x", GroupRole::member));
        QCOMPARE(invited.error(), APIError::decoding("invite"));
    }

    void readsPageInviteMessagesBlocked()
    {
        answer(200, R"({"group":{"id":"g-abc123def456","name":"A"},"me":{"id":"p-1","role":"owner"}})");
        const auto page = finish(api->page(G));
        // The role comes from the "me" part of the answer and is placed on the group, whose own
        // record has none.
        QCOMPARE(page->group.role, GroupRole(GroupRole::owner));

        // Name and role are missing from the answer, so those of the request are used, and a
        // missing emailSent reads as false. In the next answer the service's values win.
        answer(200, R"({"person":{"id":"p-9"}})");
        auto invited = finish(api->invite(G, "Ada", "a@x", GroupRole::manager));
        QCOMPARE(*invited, (InviteResult{"p-9", "Ada", GroupRole::manager, false}));
        answer(200, R"({"person":{"id":"p-9","name":"Ada L","role":"guest"},"emailSent":true})");
        invited = finish(api->invite(G, "Ada", "a@x", GroupRole::manager));
        QCOMPARE(*invited, (InviteResult{"p-9", "Ada L", GroupRole::guest, true}));

        // The second message has no text and is dropped, leaving one.
        answer(200, R"({"messages":[{"id":"1","text":"a"},{"id":"2"}],"cursor":"c2","unread":3})");
        const auto messages = finish(api->messages(G, 50, std::nullopt));
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->cursor, std::optional<QString>(QStringLiteral("c2")));
        QCOMPARE(messages->unread, qint64(3));

        // An entry without a name is kept as "Someone", since its id is enough to unblock it. The
        // entries without an id and the bare string are dropped, so five become two.
        answer(200, R"({"people":[{"id":"p-1"},{"id":"p-2","name":"Bo"},{"name":"x"},{},"p-3"]})");
        const auto blocked = finish(api->blocked());
        QCOMPARE(*blocked, (QList<BlockedPerson>{{"p-1", "Someone"}, {"p-2", "Bo"}}));
    }

    void readsHelpersAndTasks()
    {
        answer(200, R"({"agents":{}})");
        QVERIFY(finish(api->agents(G))->isEmpty());
        // A helper that cannot be read is kept as a marked placeholder, not dropped, and its id is
        // made from its place in the list.
        answer(200, R"({"agents":[{"id":"x"}]})");
        const auto agents = finish(api->agents(G));
        QCOMPARE(agents->size(), 1);
        QCOMPARE(agents->first().id, QStringLiteral("unreadable-0"));
        QVERIFY(agents->first().unreadable);

        // The placeholder's number is the position in the answer, so the second entry becomes
        // "unreadable-1" even though it is the first unreadable one.
        answer(200, R"({"tasks":[{"id":"t0123456789","title":"A"},{"id":"bad","title":"B"}]})");
        const auto tasks = finish(api->tasks(G, Q));
        QCOMPARE(tasks->size(), 2);
        QCOMPARE(tasks->at(0).goal, Q);
        QCOMPARE(tasks->at(1).id, QStringLiteral("unreadable-1"));
        answer(200, "[]");
        QVERIFY(finish(api->tasks(G, Q))->isEmpty());
    }

    void droppingTheServiceMidCallIsSafe()
    {
        answer(200, R"({"groups":[]})");
        // A QCoro task starts running when the function is called, so the request is already under
        // way when the client is destroyed. Code that runs after the wait must not reach back into
        // the client.
        auto task = api->groups();
        api.reset(); // the request in flight keeps what it needs
        const auto result = finish(std::move(task));
        QVERIFY(result);
    }

    void defaultsOfAnImplementationWithoutHelpers()
    {
        // An empty struct can be created only because no method of the base is left pure. The
        // base's defaults then answer each call with the refusal checked below.
        struct NoHelpers : GroupAgentsAPI
        {
        };
        NoHelpers none;
        const auto result = finish(none.agents(G));
        QCOMPARE(result.error(), APIError::rejected("unavailable", "Helpers are not available here yet."));
        // The text for the user is the sentence carried by the error itself, passed on unchanged.
        QCOMPARE(GroupAgentsCopy::message(result.error()), QStringLiteral("Helpers are not available here yet."));
    }
};

// Supplies the program's entry point for this class. The moc include after it is needed because a
// class with Q_OBJECT is defined in a source file, not a header.
VEZARU_TEST_MAIN(TestLiveTeamAPI)
#include "tst_liveteamapi.moc"
