// The client's transport against a real local server: hedged reads, lanes,
// ordered writes, limits and the shape of every request.
#include "TaskWait.h"
#include "TestHttpServer.h"
#include "TestMain.h"
#include "net/APIClient.h"

#include <QNetworkAccessManager>
#include <QTest>

#include <memory>

using Response = TestHttpServer::Response;

namespace {
// A pool whose requests go to a host that cannot be resolved: a real
// "host not found".
class UnresolvableManager : public QNetworkAccessManager
{
protected:
    // Requests made through the manager pass through this virtual function, so the client under
    // test needs no change. The copy keeps the original headers, and only the address and the
    // time-out are replaced.
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        QNetworkRequest elsewhere(request);
        QUrl url = request.url();
        url.setHost(QString());
        url.setPort(-1);
        elsewhere.setUrl(QUrl(QStringLiteral("http://") + url.path()));
        // However slow the lookup, it ends as "host not found", not a time-out.
        elsewhere.setTransferTimeout(0);
        return QNetworkAccessManager::createRequest(op, elsewhere, data);
    }
};

// A reply that ends at once with "temporary network failure": what Qt says
// when the machine has no network at all.
class NoNetworkReply : public QNetworkReply
{
public:
    NoNetworkReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setOperation(op);
        setUrl(request.url());
        open(QIODevice::ReadOnly);
        // Queued, because the caller can connect to the reply only after createRequest() has
        // returned; signals sent from the constructor would reach nobody. With this as the context
        // object, the call is dropped if the reply is deleted first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The error and the finished state are set before their signals go out, so a slot
                // that asks error() or isFinished() gets the right answer.
                setError(TemporaryNetworkFailureError, QStringLiteral("Network unreachable"));
                Q_EMIT errorOccurred(TemporaryNetworkFailureError);
                setFinished(true);
                Q_EMIT finished();
            },
            Qt::QueuedConnection);
    }
    // Must be defined because it is pure virtual in QNetworkReply. There is no transfer to stop,
    // and the reply ends by itself on the next pass of the event loop.
    void abort() override { }

protected:
    // There is never a body, and -1 says that nothing more can be read.
    qint64 readData(char *, qint64) override { return -1; }
};

// A pool on a machine without a network; counts what it was asked.
class NoNetworkManager : public QNetworkAccessManager
{
public:
    // The counter lives in the test and not here, because a client deletes the pools it had made
    // for itself and the count is read after that may have happened. The int has to outlive the
    // manager.
    explicit NoNetworkManager(int *asked) : m_asked(asked) { }

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *) override
    {
        ++*m_asked;
        // The manager is the parent, so a reply that nobody deletes goes with its pool.
        return new NoNetworkReply(op, request, this);
    }

private:
    int *m_asked;
};

// A pool that counts the response heads its replies received.
class HeadCountingManager : public QNetworkAccessManager
{
public:
    int heads = 0;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, data);
        // Qt emits this once the headers of the answer are known, before the whole body is there.
        // That lets a test wait for the head as the client sees it.
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] { ++heads; });
        return reply;
    }
};

// The path that fetch("approvals") asks for.
const QByteArray approvals = "/api/dash/approvals";

// The tests watch lanes, each a connection pool with an id, a number of users and a count of
// overdue reads. A client has a current lane and, while a read is being hedged, a spare. There is
// no client member: each test builds its own with the options it needs, and as a local it is gone
// before cleanup() destroys the server and the clock it uses.
class TestAPIClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHttpServer> server;
    std::unique_ptr<ManualClock> clock;
    // The client asks for this through a callback, so changing it takes effect without building a
    // new client. init() sets it again for each test.
    QString token;

    // Puts in the manual clock unless the options bring one, so hedge delays pass only when a test
    // advances it.
    std::unique_ptr<APIClient> makeClient(APIClient::Options options = {})
    {
        if (!options.clock)
            options.clock = clock.get();
        return std::make_unique<APIClient>(
            server->baseUrl(), [this] { return token; }, std::move(options));
    }
    // The manager stays the property of the test and has to outlive the client. With null, the
    // client gets its own pool.
    APIClient::Options hedged(double seconds, QNetworkAccessManager *manager = nullptr)
    {
        APIClient::Options options;
        options.hedgeAfter = seconds;
        options.manager = manager;
        options.clock = clock.get();
        return options;
    }
    // This limit is real time, unlike the hedge delay, which runs on the manual clock. A true
    // result means at least n requests, not exactly n.
    bool waitForRequests(int n)
    {
        return QTest::qWaitFor([&] { return server->requestCount() >= n; }, 3000);
    }
    // Lets queued results and resumed coroutines run.
    static void settle()
    {
        // One handled event may queue another, so a single pass could stop halfway. This is for
        // checks that something did not happen, where there is no condition to wait for.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init()
    {
        server = std::make_unique<TestHttpServer>();
        QVERIFY(server->listen());
        clock = std::make_unique<ManualClock>();
        token = QStringLiteral("d1.client.device.secret");
    }
    void cleanup()
    {
        server.reset();
        clock.reset();
    }

    // ---- request shape

    void requestCarriesFixedHeadersAndToken()
    {
        server->route(approvals, Response::json(200, R"({"ok":true,"data":[]})"));
        auto client = makeClient();
        auto result = awaitTask(client->fetch("approvals"));
        QVERIFY(result.ok());
        // The server's record of the request, so the headers are checked as they went over the
        // wire.
        const auto &got = server->requests().first();
        QCOMPARE(got.method, QByteArray("GET"));
        QCOMPARE(got.header("x-kq"), QByteArray("1"));
        QCOMPARE(got.header("Accept"), QByteArray("application/json"));
        QCOMPARE(got.header("Authorization"), "Bearer " + token.toUtf8());
        QVERIFY(!got.hasHeader("If-None-Match"));
    }

    void emptyTokenSendsNoAuthorization()
    {
        // Without a token the header is left out altogether, not sent as "Bearer" with nothing
        // behind it.
        token.clear();
        server->route(approvals, Response::json(200, "{}"));
        auto client = makeClient();
        QVERIFY(awaitTask(client->fetch("approvals")).ok());
        QVERIFY(!server->requests().first().hasHeader("Authorization"));
    }

    void pathsResolveAgainstTheBase_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("withToken");
        // A path with a leading slash replaces the whole path of the base, so /v2/ drops out of
        // the result.
        QTest::newRow("absolute path") << "https://api.vezaru.example/v2/"
                                       << "/api/dash/goals"
                                       << "https://api.vezaru.example/api/dash/goals" << true;
        QTest::newRow("query kept") << "https://api.vezaru.example"
                                    << "/api/dash/goal-thread?goal=g1"
                                    << "https://api.vezaru.example/api/dash/goal-thread?goal=g1" << true;
        // Two leading slashes keep the scheme but name another host. The token belongs to the host
        // of the base, so it is not attached here.
        QTest::newRow("other host gets no token") << "https://api.vezaru.example"
                                                  << "//elsewhere.example/x"
                                                  << "https://elsewhere.example/x" << false;
        // Text that does not parse as a URL resolves to the base itself, which is the client's own
        // host, so the token goes along.
        QTest::newRow("not a url goes to the base") << "https://api.vezaru.example/"
                                                    << "http://[bad"
                                                    << "https://api.vezaru.example/" << true;
    }
    void pathsResolveAgainstTheBase()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, url);
        QFETCH(bool, withToken);
        // Built directly because the base is not the test server. makeRequest() only prepares the
        // request, and nothing is sent.
        APIClient client(
            QUrl(base), [] { return QStringLiteral("tok"); }, hedged(1));
        const QNetworkRequest request = client.makeRequest(path);
        QCOMPARE(request.url().toString(), url);
        QCOMPARE(request.hasRawHeader("Authorization"), withToken);
    }

    // ---- hedged reads

    void readAnsweredAtOnceMakesNoCopyAndNoSecondTimer()
    {
        server->route(approvals, Response::json(200, R"({"ok":true})"));
        auto client = makeClient();
        auto task = client->fetch("approvals");
        QCOMPARE(clock->pendingSleeps(), 1); // the hedge timer, and nothing else
        auto result = awaitTask(task);
        QVERIFY(result.ok());
        // The answered read cancels its timer; this lets the cancelled sleep leave before it is
        // counted.
        settle();
        QCOMPARE(clock->pendingSleeps(), 0);
        QCOMPARE(server->connectionCount(), 1);
        QCOMPARE(server->requestCount(), 1);
        QVERIFY(!client->spareLane());
        // Lane ids start at 1, so this is still the original lane, and zero users means the read
        // has given it back.
        QCOMPARE(client->currentLane().id, 1);
        QCOMPARE(client->currentLane().users, 0);
    }

    void stalledHeadIsHedgedAndTheWinnerPromoted()
    {
        // The order of the queue decides who gets what: the original request is left hanging, and
        // the copy is answered at once.
        server->enqueue(approvals, Response::json(200, "first").holdHead());
        server->enqueue(approvals, Response::json(200, "copy"));
        auto client = makeClient(hedged(0.05));
        // ignoreMessage() also fails the test when the message does not appear, so both log lines
        // are pinned here word for word. They come in this order: first the hedge, then the win.
        QTest::ignoreMessage(QtInfoMsg,
                             "GET /api/dash/approvals: no answer after 0.05 s, asking again on a fresh connection");
        QTest::ignoreMessage(QtInfoMsg,
                             "GET /api/dash/approvals: answered on the fresh connection, which now carries everything");
        auto task = client->fetch("approvals");
        QVERIFY(waitForRequests(1));
        // With a delay of 0.05 s, 0.04 s must not bring a copy; the further 0.02 s make 0.06 s and
        // must.
        advanceSettled(*clock, 0.04);
        QCOMPARE(server->requestCount(), 1); // not before the hedge delay
        advanceSettled(*clock, 0.02);
        QVERIFY(waitForRequests(2));
        QCOMPARE(server->requests().at(1).connection, 2); // on a fresh connection

        auto result = awaitTask(task);
        QVERIFY(result.ok());
        QCOMPARE(result->data, QByteArray("copy"));
        // The spare that won becomes the current lane under its own id and is not replaced by a
        // new spare until the next hedge.
        QCOMPARE(client->currentLane().id, 2);
        QVERIFY(!client->spareLane());
        // The old lane closes once its cancelled attempt has left.
        QVERIFY(QTest::qWaitFor([&] { return client->openLanes() == 1; }));
        QCOMPARE(client->currentLane().overdueReads, 0);

        // Later reads go out on the winner's connection.
        server->route(approvals, Response::json(200, "next"));
        auto next = awaitTask(client->fetch("approvals"));
        QCOMPARE(next->data, QByteArray("next"));
        QCOMPARE(server->requests().last().connection, 2);
    }

    void firstAnswerBeatsTheCopyAndDropsTheSpare()
    {
        // Both heads are held, so neither attempt can win before the test releases one.
        server->enqueue(approvals, Response::json(200, "first").holdHead());
        server->enqueue(approvals, Response::json(200, "copy").holdHead());
        auto client = makeClient(hedged(0.05));
        auto task = client->fetch("approvals");
        QVERIFY(waitForRequests(1));
        // Reaching the delay exactly is enough for the copy to go out.
        advanceSettled(*clock, 0.05);
        QVERIFY(waitForRequests(2));
        // The original read counts as overdue from the moment its copy is sent; the count must
        // fall back to zero when the read ends.
        QCOMPARE(client->currentLane().overdueReads, 1);
        QVERIFY(client->spareLane().has_value());
        const int spareId = client->spareLane()->id;

        // Only the first connection's answer is let through.
        server->release(1);
        auto result = awaitTask(task);
        QCOMPARE(result->data, QByteArray("first"));
        QCOMPARE(client->currentLane().id, 1);
        QVERIFY(!client->spareLane()); // the next hedge gets a new spare
        QVERIFY(QTest::qWaitFor([&] { return client->openLanes() == 1; }));
        QCOMPARE(client->currentLane().overdueReads, 0);
        QVERIFY(!client->spareLane() || client->spareLane()->id != spareId);
    }

    void headThatArrivedIsNeverCopied()
    {
        // The head goes out at once and only the body is held. Hedging waits for the head alone,
        // since a slow body shows that the connection works.
        server->route(approvals, Response::json(200, "slow body").stallBody());
        // Declared before the client, so it outlives it; the client only holds a pointer to it.
        HeadCountingManager manager;
        auto client = makeClient(hedged(0.05, &manager));
        auto task = client->fetch("approvals");
        // Waits for the head on the client's side. requestCount() would only show that the server
        // had the request, and advancing the clock before the head was in could bring a rightful
        // copy.
        QVERIFY(QTest::qWaitFor([&] { return manager.heads == 1; }));
        advanceSettled(*clock, 1.0);
        settle();
        QCOMPARE(server->requestCount(), 1);
        QVERIFY(!client->spareLane());
        server->release();
        auto result = awaitTask(task);
        QCOMPARE(result->data, QByteArray("slow body"));
        QCOMPARE(server->connectionCount(), 1);
    }

    void lostConnectionRetiresTheLaneAndRetriesAtOnce()
    {
        server->enqueue(approvals, Response::dropConnection());
        server->enqueue(approvals, Response::json(200, "again"));
        // The delay is 30 s on a clock nobody moves, so only the lost connection can cause the
        // second request.
        auto client = makeClient(hedged(30));
        auto result = awaitTask(client->fetch("approvals"));
        QVERIFY(result.ok());
        QCOMPARE(result->data, QByteArray("again"));
        QCOMPARE(server->requestCount(), 2);
        QCOMPARE(clock->elapsedMs(), 0); // no hedge delay was waited for
        // The retry went out on a new lane, and the one that lost its connection is closed below.
        QCOMPARE(client->currentLane().id, 2);
        QVERIFY(QTest::qWaitFor([&] { return client->openLanes() == 1; }));
    }

    // A name that does not resolve is "could not reach", not "offline": the
    // machine may well have a network. Another connection cannot help it.
    void unresolvableHostIsNotCopied()
    {
        UnresolvableManager unresolvable;
        auto client = makeClient(hedged(APIClient::defaultHedgeAfter, &unresolvable));
        auto result = awaitTask(client->fetch("approvals"));
        QVERIFY(!result.ok());
        QCOMPARE(result.error(), APIError::unreachable());
        QCOMPARE(result.error().message(), QStringLiteral("Could not reach Vezaru just now."));
        QVERIFY(!client->spareLane());
        // Still the first lane: a name that cannot be looked up says nothing against the
        // connection, so it is not retired.
        QCOMPARE(client->currentLane().id, 1);
    }

    void offlineIsNeverChosenOverAnotherError()
    {
        // The first attempt times out on this machine's connection; the retry's
        // fresh lane finds no network at all. The time-out is what the caller
        // hears: "offline" would send the person to check a network they have.
        server->route(approvals, Response::json(200, "never").holdHead());
        QNetworkAccessManager first;
        int askedOffline = 0;
        APIClient::Options options;
        // Only the first lane uses this real pool. Any later lane gets its pool from makeManager,
        // so the retry is sure to meet the missing network.
        options.manager = &first;
        options.makeManager = [&askedOffline] { return new NoNetworkManager(&askedOffline); };
        // The manual clock stands still in this test, so this short time-out passes in real time
        // and the hedge never comes due. The retry follows from the time-out alone.
        options.readTimeout = 0.03;
        options.hedgeAfter = 30;
        auto client = makeClient(options);
        auto result = awaitTask(client->fetch("approvals"));
        QVERIFY(!result.ok());
        QCOMPARE(askedOffline, 1); // the retry did meet "no network"
        QCOMPARE(result.error(), APIError::unreachable());
        QCOMPARE(client->currentLane().id, 2); // the timed-out lane was retired
    }

    // Offline on its own is offline.
    void offlineAloneIsOffline()
    {
        int asked = 0;
        NoNetworkManager none(&asked);
        auto client = makeClient(hedged(APIClient::defaultHedgeAfter, &none));
        auto result = awaitTask(client->fetch("approvals"));
        // One request and no more: with no network there is nothing a fresh lane could change, so
        // the read is not retried.
        QCOMPARE(asked, 1);
        QCOMPARE(result.error(), APIError::offline());
    }

    void cancelledBeforeTheHedgeMakesNoCopy()
    {
        server->route(approvals, Response::json(200, "never").holdHead());
        auto client = makeClient(hedged(0.05));
        CancelToken cancel;
        auto task = client->fetch("approvals", {}, cancel);
        QVERIFY(waitForRequests(1));
        // The caller hears unreachable, the same error as for a lost connection; there is no
        // separate one for a cancelled read.
        cancel.cancel();
        auto result = awaitTask(task);
        QCOMPARE(result.error(), APIError::unreachable());
        // Twenty times the hedge delay, so a timer left behind by the cancelled read would show
        // itself as a second request.
        advanceSettled(*clock, 1.0);
        QCOMPARE(server->requestCount(), 1);
        QVERIFY(!client->spareLane());
        QCOMPARE(client->currentLane().users, 0);
    }

    void serverErrorIsAnAnswerNotARetry()
    {
        server->route(approvals, Response::json(500, "{}"));
        auto client = makeClient();
        auto result = awaitTask(client->fetch("approvals"));
        // A complete answer ends the read even when it is a 500. A retry is for attempts that
        // brought no answer, such as a dropped connection or a time-out.
        QCOMPARE(result.error(), APIError::server(500));
        QCOMPARE(server->requestCount(), 1);
    }

    void destroyingTheClientEndsReadsInFlight()
    {
        server->route(approvals, Response::json(200, "never").holdHead());
        auto client = makeClient();
        auto task = client->fetch("approvals");
        QVERIFY(waitForRequests(1));
        // The task outlives its client and has to end with an error by itself, or whoever awaits
        // it would hang.
        client.reset();
        QCOMPARE(awaitTask(task).error(), APIError::unreachable());
    }

    void logsNeverCarryTokenQueryOrBody()
    {
        // Static because a message handler is a plain function pointer, so the lambda cannot
        // capture a local.
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { lines.append(message); });
        // Turns on debug output for the client, so the most detailed lines are searched too.
        QLoggingCategory::setFilterRules(QStringLiteral("app.vezaru.mac.api.debug=true"));
        // Both paths drop the connection, because the failure lines are the ones under test.
        server->route("/auth/login", Response::dropConnection());
        server->route("/api/dash/goal-thread", Response::dropConnection());
        auto client = makeClient();
        auto write = awaitTask(
            client->write(client->makeRequest("/auth/login"), "account", R"({"password":"hunter2","code":"C0DE77"})"));
        auto read = awaitTask(client->fetch("goal-thread?goal=g-secretgoal12"));
        // The old handler and the filter rules are put back before the first QVERIFY. A failed
        // check returns at once and would otherwise leave the handler in place for later tests.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!write.ok() && !read.ok());
        const QString all = lines.join(QLatin1Char('\n'));
        // These two lines must be there, or the search for secrets below would pass on an empty
        // log. They name the path but not its query.
        QVERIFY2(all.contains(QStringLiteral("POST /auth/login failed")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("GET /api/dash/goal-thread failed")), qPrintable(all));
        // Only part of the goal's id is searched for, so a shortened form of it would be found as
        // well.
        for (const QString &secret :
             {token, QStringLiteral("hunter2"), QStringLiteral("C0DE77"), QStringLiteral("secretgoal")})
            QVERIFY2(!all.contains(secret), qPrintable(all));
    }

    void aWriteOnTheWireFinishesWhenTheClientGoes()
    {
        server->route("/api/dash/resolve", Response::json(200, "{}").holdHead());
        server->route(approvals, Response::json(200, "never").holdHead());
        auto client = makeClient();
        auto write = client->write(client->makeRequest("/api/dash/resolve"), "draft|a", R"({"pid":"a"})");
        auto read = client->fetch("approvals");
        // Both requests must be on the wire before the client goes, as a write still in the queue
        // would be another case.
        QVERIFY(waitForRequests(2));
        client.reset();
        // The write is reported as unreachable although it is still under way, so this error does
        // not mean that the server left it undone.
        QCOMPARE(awaitTask(write).error(), APIError::unreachable());
        QCOMPARE(awaitTask(read).error(), APIError::unreachable());
        // The read's connection is dropped; the write's stays until answered.
        QVERIFY(QTest::qWaitFor([&] { return server->openConnections() == 1; }));
        // Looks again after the queued events have run, so that a count merely passing through one
        // on its way to zero does not count as a success.
        settle();
        QCOMPARE(server->openConnections(), 1);
        server->release();
        // Answered, its pool goes and takes the connection with it.
        QVERIFY(QTest::qWaitFor([&] { return server->openConnections() == 0; }));
    }

    void ownedPoolsGoWhenClosedCallersPoolStays()
    {
        // The four answers are used in order: the drop on the caller's pool, the retry on the
        // first made pool, the hanging read on that same pool, and its copy on the second made
        // pool.
        server->enqueue(approvals, Response::dropConnection());
        server->enqueue(approvals, Response::json(200, "retried"));
        server->enqueue(approvals, Response::json(200, "stuck").holdHead());
        server->enqueue(approvals, Response::json(200, "copy"));
        // Lives on the stack and outlives the client, so the client must not delete it.
        QNetworkAccessManager callers;
        // A QPointer turns null when its object is deleted, so the test can watch the pools
        // without owning them.
        QList<QPointer<QNetworkAccessManager>> made;
        APIClient::Options options = hedged(0.05, &callers);
        options.makeManager = [&made] {
            auto *m = APIClient::defaultManager();
            made.append(m);
            return m;
        };
        auto client = makeClient(options);
        // The caller's pool loses its connection: its lane is retired, not the pool.
        QVERIFY(awaitTask(client->fetch("approvals")).ok());
        QCOMPARE(made.size(), 1);
        QCOMPARE(client->currentLane().id, 2);
        QVERIFY(!client->currentLane().retired);
        // A hedge wins on a new pool; the lane it beat is closed and its pool deleted.
        auto hedgedRead = client->fetch("approvals");
        // Two requests came from the first fetch, the dropped one and its retry, so the third is
        // the read to be hedged.
        QVERIFY(waitForRequests(3));
        advanceSettled(*clock, 0.05);
        QCOMPARE(awaitTask(hedgedRead)->data, QByteArray("copy"));
        QCOMPARE(made.size(), 2);
        QVERIFY(QTest::qWaitFor([&] { return made.at(0).isNull(); }));
        QVERIFY(made.at(1));
        client.reset();
        QVERIFY(QTest::qWaitFor([&] { return made.at(1).isNull(); }));
        // The client neither made itself the parent of the caller's pool nor left replies behind
        // in it.
        QVERIFY(!callers.parent());
        QCOMPARE(callers.findChildren<QNetworkReply *>().size(), 0);
    }

    // ---- limits

    void bodyOverTheLimitFailsTheRead_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::newRow("announced length") << true;
        QTest::newRow("streamed in chunks") << false;
    }
    void bodyOverTheLimitFailsTheRead()
    {
        QFETCH(bool, announced);
        Response big = Response::json(200, QByteArray(5000, 'x'));
        // A chunked answer does not give its length in advance, so the limit of 1000 has to be
        // applied while the 5000 bytes come in.
        big.chunked = !announced;
        server->route(approvals, big);
        server->route("/api/dash/file/0123456789abcdef0123456789abcdef", big);
        APIClient::Options options;
        options.maxAnswerBytes = 1000;
        // The same 5000 bytes are over the limit for answers but under this one, so the outcome
        // depends on which call is made.
        options.maxFileBytes = 10000;
        auto client = makeClient(options);
        auto result = awaitTask(client->fetch("approvals"));
        QVERIFY(!result.ok());
        QCOMPARE(result.error().kind(), APIError::Kind::Decoding);
        QCOMPARE(server->requestCount(), 1); // not retried
        // Files have their own, larger limit.
        auto file = awaitTask(client->file("0123456789abcdef0123456789abcdef"));
        QVERIFY(file.ok());
        QCOMPARE(file->size(), 5000);
    }

    void notModifiedAllocatesNoBody()
    {
        // Some servers announce a length on a 304; there is still no body.
        server->route(approvals, Response::json(304, "").header("Content-Length", "4096"));
        auto client = makeClient();
        // read() takes a prepared request and returns the bare status and body, so the 304 is seen
        // here before fetch() gives it a meaning.
        QNetworkRequest request = client->makeRequest(QString::fromLatin1(approvals));
        request.setRawHeader("If-None-Match", "\"v1\"");
        auto reply = awaitTask(client->read(request));
        QVERIFY(reply.ok());
        QCOMPARE(reply->status, 304);
        // isNull() asks for more than isEmpty(): no buffer may have been set aside for the 4096
        // bytes the head announces.
        QVERIFY(reply->body.isNull());
    }

    // ---- ordered writes

    void writesWithOneKeyGoInOrderOthersRunBeside()
    {
        // Only the first write is held; the route below answers the rest as soon as they are sent.
        server->enqueue("/api/dash/resolve", Response::json(200, "one").holdHead());
        server->route("/api/dash/resolve", Response::json(200, "later"));
        auto client = makeClient();
        // The bodies are mere labels, so the server's record shows the order in which the writes
        // arrived.
        auto post = [&](const QByteArray &body, const QString &key) {
            return client->write(client->makeRequest("/api/dash/resolve"), key, body);
        };
        auto first = post("1", "draft|a");
        QVERIFY(waitForRequests(1));
        auto second = post("2", "draft|a");
        auto third = post("3", "draft|a");
        auto other = post("x", "draft|b");
        QVERIFY(waitForRequests(2));
        QCOMPARE(awaitTask(other)->body, QByteArray("later"));
        // 2 and 3 wait for 1 in the client's queue, not on the wire.
        QCOMPARE(client->waitingWriters("draft|a"), 2);
        QCOMPARE(server->requestCount(), 2);

        server->release();
        QCOMPARE(awaitTask(first)->body, QByteArray("one"));
        QVERIFY(awaitTask(second).ok());
        QVERIFY(awaitTask(third).ok());
        QList<QByteArray> bodies;
        for (const auto &r : server->requests())
            bodies.append(r.body);
        // "x" overtakes "2" and "3" because its key differs, while those two keep the order in
        // which they were posted.
        QCOMPARE(bodies, (QList<QByteArray>{"1", "x", "2", "3"}));
        QVERIFY(!client->isWriting("draft|a"));
        QVERIFY(!client->isWriting("draft|b"));
    }

    void cancelledWriterStillWaitsItsTurnThenSendsNothing()
    {
        server->enqueue("/api/dash/resolve", Response::json(200, "one").holdHead());
        auto client = makeClient();
        auto first = client->write(client->makeRequest("/api/dash/resolve"), "k", "1");
        QVERIFY(waitForRequests(1));
        CancelToken cancel;
        auto second = client->write(client->makeRequest("/api/dash/resolve"), "k", "2", {}, cancel);
        // Cancelling does not take the writer out of the queue. It ends only when its turn comes,
        // so it is still pending below while the first write is held.
        cancel.cancel();
        settle();
        QVERIFY(!second.isReady());
        server->release();
        QVERIFY(awaitTask(first).ok());
        QCOMPARE(awaitTask(second).error(), APIError::unreachable());
        QCOMPARE(server->requestCount(), 1);
        // The cancelled writer sent nothing but still has to give up its turn, or the key would
        // stay blocked.
        QVERIFY(!client->isWriting("k"));
    }

    void writeAvoidsALaneWithOverdueReads()
    {
        server->route(approvals, Response::json(200, "read").holdHead());
        server->route("/api/dash/resolve", Response::json(200, "written").holdHead());
        auto client = makeClient(hedged(0.05));
        auto read = client->fetch("approvals");
        QVERIFY(waitForRequests(1));
        advanceSettled(*clock, 0.05);
        QVERIFY(waitForRequests(2));
        QCOMPARE(client->currentLane().overdueReads, 1);
        QCOMPARE(client->spareLane()->users, 1);

        // A write is not hedged, so it would have no way out of a stalled connection. It joins the
        // spare while the current lane has an overdue read.
        auto write = client->write(client->makeRequest("/api/dash/resolve"), "draft|a", "{}");
        QVERIFY(waitForRequests(3));
        // The two users are the copy of the read and the write; the one left on the current lane
        // is the original read.
        QCOMPARE(client->spareLane()->users, 2);
        QCOMPARE(client->currentLane().users, 1);
        server->release();
        QVERIFY(awaitTask(read).ok());
        QVERIFY(awaitTask(write).ok());
    }

    void writeLosingItsConnectionRetiresTheLaneAndIsNotResent()
    {
        server->enqueue("/api/dash/resolve", Response::dropConnection());
        // A good answer stands ready, so a write sent again would succeed and be seen in the
        // count. A lost connection does not tell whether the server carried out the write, and
        // repeating it could do the work twice.
        server->route("/api/dash/resolve", Response::json(200, "{}"));
        auto client = makeClient();
        auto result = awaitTask(client->write(client->makeRequest("/api/dash/resolve"), "k", "{}"));
        QCOMPARE(result.error(), APIError::unreachable());
        const int sent = server->requestCount();
        QCOMPARE(sent, 1);
        // Later requests get a fresh lane even though this write is not repeated.
        QCOMPARE(client->currentLane().id, 2);
        settle();
        QCOMPARE(server->requestCount(), sent);
        QVERIFY(!client->isWriting("k"));
    }

    void uploadReportsProgressBelowOne()
    {
        server->route("/api/dash/capture", Response::json(200, "{}"));
        auto client = makeClient();
        QList<double> heard;
        auto result = awaitTask(client->write(client->makeRequest("/api/dash/capture"), "talk", QByteArray(1000, 'a'),
                                              [&](double f) { heard.append(f); }));
        QVERIFY(result.ok());
        QVERIFY(!heard.isEmpty());
        // Having sent all the bytes is not yet an answer, so progress stops short of one: 1000 of
        // 1000 bytes is reported as 0.99. The finished task is what tells the caller that the
        // upload is done.
        for (double f : heard)
            QVERIFY(f <= 0.99);
        QCOMPARE(heard.last(), 0.99);
    }
};

} // namespace

VEZARU_TEST_MAIN(TestAPIClient)
#include "tst_apiclient.moc"
