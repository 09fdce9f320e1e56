// The resource store against a local server: states, coalesced reads, the
// one-time query, local edits and snapshots.
#include "SnapshotLockHold.h"
#include "SnapshotWrites.h"
#include "TaskWait.h"
#include "TestHttpServer.h"
#include "TestMain.h"
#include "base/Backoff.h"
#include "base/Log.h"
#include "net/APIClient.h"
#include "store/ResourceStore.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <memory>

using Response = TestHttpServer::Response;
using Kind = DataState::Kind;

namespace {

// A small payload: a list of names that may say the resource is absent. Its
// decoder tells which thread ran it, and waits while a test holds the gate.
struct Box
{
    bool absent = false;
    QStringList items;

    // Notes the thread that frees the value it is part of; no part of equality.
    struct FreedOn
    {
        // Its destructor runs when the last shared_ptr to it goes, so copies of a Box that share a
        // mark note one thread, that of the last copy to be freed.
        struct Mark
        {
            ~Mark() { Box::freedOn = QThread::currentThread(); }
        };
        // A newly built Box gets its own mark, while copying a Box copies the pointer. With a
        // plain member in its place, freeing a short-lived copy would overwrite freedOn.
        std::shared_ptr<Mark> mark = std::make_shared<Mark>();
        // Equal whatever the mark, so that the defaulted comparison of Box depends on absent and
        // items alone. Comparing the pointers would make two decodes of the same bytes differ and
        // count as a change.
        bool operator==(const FreedOn &) const { return true; }
    };
    FreedOn freed;

    // These four are atomic because workers and the test thread both use them. They are static and
    // outlive a test, so a test sets the ones it relies on before it starts the work.
    static inline std::atomic<QThread *> decodedOn = nullptr;
    static inline std::atomic<QThread *> freedOn = nullptr;
    // While this is true a worker inside decode spins without end. A test that closes the gate has
    // to open it again before it waits for the task or for the thread pool to become idle.
    static inline std::atomic<bool> gateClosed = false;
    static inline std::atomic<bool> waitingAtGate = false;

    // Notes its thread, passes the gate, then builds the value. Anything but an object is a
    // failure; an absent or mistyped field falls back to its default, so {"absent":true} gives an
    // absent box with an empty list.
    static Decoded<Box> decode(const JSONValue &json)
    {
        decodedOn = QThread::currentThread();
        // Only a worker waits: the UI thread's own decode never does.
        while (gateClosed && QThread::currentThread() != QCoreApplication::instance()->thread()) {
            // Set here and not cleared here, so a test clears it before closing the gate;
            // otherwise a mark left by an earlier test would pass for this worker's arrival.
            waitingAtGate = true;
            QThread::yieldCurrentThread();
        }
        if (!json.objectPtr())
            return DecodeFailure{QStringLiteral("not an object")};
        Box box;
        if (const auto absent = json[QStringLiteral("absent")])
            box.absent = absent->boolValue().value_or(false);
        // A non-string element becomes an empty string instead of being skipped, so the list keeps
        // the length of the array.
        if (const auto items = json[QStringLiteral("items")]; items && items->arrayPtr())
            for (const JSONValue &item : *items->arrayPtr())
                box.items.append(item.stringValue().value_or(QString()));
        return box;
    }
    bool operator==(const Box &) const = default;
};

using BoxStore = ResourceStore<Box>;

// Splices the data in as it stands, so envelope("[1]") gives {"ok":true,"data":[1]}: valid JSON
// whose data Box::decode refuses.
QByteArray envelope(const QByteArray &data)
{
    return R"({"ok":true,"data":)" + data + "}";
}
const QByteArray twoItems = envelope(R"({"items":["a","b"]})");
const QByteArray threeItems = envelope(R"({"items":["a","b","c"]})");
const QByteArray noItems = envelope(R"({"items":[]})");
const QByteArray absentBox = envelope(R"({"absent":true})");
// An answer of at least `bytes` bytes with `n` items.
QByteArray longBox(qsizetype bytes)
{
    QByteArray items;
    // An item is 102 bytes with its quotes, plus a comma from the second on. For 200 bytes the
    // loop goes 102, 205 and stops with two items; the wrapping adds 31 more, which makes a body
    // of 236 bytes.
    while (items.size() < bytes)
        items += (items.isEmpty() ? "" : ",") + QByteArray("\"") + QByteArray(100, 'x') + '"';
    return envelope("{\"items\":[" + items + "]}");
}

// An empty tag leaves the ETag header out altogether, which is how the tests make an answer
// without a tag.
Response fresh(const QByteArray &body, const QByteArray &etag = {})
{
    Response r = Response::json(200, body);
    if (!etag.isEmpty())
        r.header("ETag", etag);
    return r;
}
Response notModified()
{
    return Response::json(304, {});
}

// The thread of the last warning of the store's log.
std::atomic<QThread *> storeWarnedOn = nullptr;
// A plain function because qInstallMessageHandler takes a function pointer, so the result goes
// through a global. That is atomic since the handler runs on whichever thread logs. The category
// may be null and is tested before it is compared, by its text and not its address.
void noteStoreWarning(QtMsgType type, const QMessageLogContext &context, const QString &)
{
    if (type == QtWarningMsg && context.category && qstrcmp(context.category, logStore().categoryName()) == 0)
        storeWarnedOn = QThread::currentThread();
}

} // namespace

// Lets a Response be a column of a test table. The macro has to stand at global scope, which is
// why the unnamed namespace closes above it and opens again below.
Q_DECLARE_METATYPE(TestHttpServer::Response)

namespace {

// Each test gets its own server, clock, client and snapshot folder from init. A test queues
// answers, starts refresh as a task and compares the store's state, signals and snapshot with what
// the server was asked. Answers marked holdHead stay back until release, so a test can look at the
// store in the middle of a read. Time moves only when a test moves the clock.
class TestResourceStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHttpServer> server;
    // The client and the stores get this as a raw pointer, so both have to be gone before it is
    // reset.
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<APIClient> client;
    std::unique_ptr<QTemporaryDir> dir;

    // The store gets raw pointers to the fixture's client and clock, so it may not outlive the
    // test. Without the cache the option keeps its default, and no snapshot is written. The two
    // predicates tell the store which values count as absent or empty.
    std::unique_ptr<BoxStore> makeStore(const QString &resource = QStringLiteral("box"), bool cached = true)
    {
        BoxStore::Options options;
        if (cached)
            options.cache = SnapshotCache(dir->path());
        options.client = QStringLiteral("c1");
        options.clock = clock.get();
        options.isAbsent = [](const Box &b) { return b.absent; };
        options.isEmpty = [](const Box &b) { return b.items.isEmpty(); };
        return std::make_unique<BoxStore>(resource, client.get(), options);
    }
    // Queues one answer for the box and reads it; its snapshot has landed after.
    bool answer(BoxStore &store, const Response &response, bool full = false)
    {
        // A queued answer is used once and goes before the routed one. It is queued for the box
        // path, so this helper suits only a store of that resource.
        server->enqueue("/api/dash/box", response);
        const bool ok = awaitTask(store.refresh(false, full));
        // Waiting here lets a caller read the snapshot files straight away. qFatal stands in for
        // QVERIFY, which returns without a value and so does not compile in a function that
        // returns bool.
        if (!snapshotsWritten())
            qFatal("the snapshot writes did not finish");
        return ok;
    }
    // The count runs from the start of the test, so n is a total: a second read is awaited with 2,
    // not 1.
    bool waitForRequests(int n)
    {
        return QTest::qWaitFor([&] { return server->requestCount() >= n; }, 3000);
    }
    // Needs at least one request so far. An empty result does not tell a header that was not sent
    // from an empty one; tests that need the difference call hasHeader.
    QByteArray lastTag() const { return server->requests().last().header("If-None-Match"); }
    // Qt Test expects one matching message per call and fails the test when none comes, so call
    // this just before a read that has to fail.
    static void ignoreFailureLog() { QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^refresh ")); }

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each row of its table, so rows do
    // not see one another's requests, files or time.
    void init()
    {
        server = std::make_unique<TestHttpServer>();
        QVERIFY(server->listen());
        // The answer for reads that find the queue empty.
        server->route("/api/dash/box", fresh(twoItems, "\"v1\""));
        clock = std::make_unique<ManualClock>();
        dir = std::make_unique<QTemporaryDir>();
        APIClient::Options options;
        options.clock = clock.get();
        client = std::make_unique<APIClient>(
            server->baseUrl(), [] { return QStringLiteral("tok"); }, options);
    }
    void cleanup()
    {
        // No write of this test lands in the next one's folder, or in a removed one.
        QVERIFY(snapshotsWritten());
        // The client was given pointers into the clock and uses the server, so it goes ahead of
        // both.
        client.reset();
        server.reset();
        clock.reset();
        dir.reset();
    }

    // ---- states

    void firstReadFillsTheStore()
    {
        auto store = makeStore();
        // The state speaks of the value, isLoading of a running read: a store nobody has read yet
        // is in the loading state with isLoading false.
        QCOMPARE(store->state(), DataState::loading());
        QVERIFY(!store->isLoading());
        QSignalSpy loading(store.get(), &ResourceStoreBase::loadingChanged);
        QSignalSpy changed(store.get(), &ResourceStoreBase::valueChanged);

        // The held answer keeps the read open, so the loading flag can be seen before any value
        // exists.
        server->enqueue("/api/dash/box", fresh(twoItems, "\"v1\"").holdHead());
        const QDateTime started = clock->now();
        auto task = store->refresh();
        QVERIFY(waitForRequests(1));
        QVERIFY(store->isLoading());
        QCOMPARE(store->state(), DataState::loading());
        QVERIFY(lastTag().isEmpty());
        // Two seconds between request and answer tell the two times apart: lastSuccessRequestedAt
        // stays at the start, lastSuccess is two seconds later.
        clock->advance(2);
        server->release();
        QVERIFY(awaitTask(task));

        QCOMPARE(store->value()->items, QStringList({"a", "b"}));
        QCOMPARE(store->state(), DataState::ready());
        QCOMPARE(store->revision(), 1);
        QVERIFY(store->confirmed());
        QCOMPARE(store->etag(), std::optional<QString>("\"v1\""));
        QCOMPARE(store->lastSuccessRequestedAt(), started);
        QCOMPARE(store->lastSuccess(), started.addSecs(2));
        // Once for going on and once for going off.
        QCOMPARE(loading.count(), 2);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!store->isLoading());

        QVERIFY(snapshotsWritten());
        const auto snapshot = SnapshotCache(dir->path()).read("c1", "box");
        QVERIFY(snapshot);
        // The snapshot holds the whole envelope as it was received, not a value encoded again.
        QCOMPARE(snapshot->data, twoItems);
        QCOMPARE(snapshot->etag, std::optional<QString>("\"v1\""));
        QCOMPARE(snapshot->savedAt, started.addSecs(2));
    }

    void emptyAndAbsentValues_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::newRow("items") << twoItems << int(Kind::Ready);
        QTest::newRow("no items") << noItems << int(Kind::Empty);
        QTest::newRow("absent") << absentBox << int(Kind::Absent);
    }
    void emptyAndAbsentValues()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        auto store = makeStore();
        QVERIFY(answer(*store, fresh(body)));
        // The absent body also has no items, so both predicates hold for it; absence has to win
        // over emptiness.
        QCOMPARE(int(store->stateKind()), kind);
        // A failed read afterwards makes a shown value stale, but absent stays absent.
        ignoreFailureLog();
        QVERIFY(!answer(*store, Response::json(500, {})));
        const DataState expected
            = kind == int(Kind::Absent) ? DataState::absent() : DataState::stale(store->lastSuccess());
        QCOMPARE(store->state(), expected);
    }

    // A second read of a store that holds "v1", answered in each way.
    void secondReadAnswers_data()
    {
        // The store is at revision 1 before the second read, so a 1 in the revision column means
        // no change and a 2 means one change. An empty etag column means that the store holds no
        // tag.
        QTest::addColumn<Response>("response");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("etag");
        QTest::addColumn<QByteArray>("snapshot");
        QTest::addColumn<int>("error"); // -1: none
        QTest::newRow("304") << notModified() << true << 1 << "\"v1\"" << twoItems << -1;
        // The tag moves on even though the value, and with it the revision, stays.
        QTest::newRow("fresh, equal") << fresh(twoItems, "\"v2\"") << true << 1 << "\"v2\"" << twoItems << -1;
        QTest::newRow("fresh, differs") << fresh(threeItems, "\"v3\"") << true << 2 << "\"v3\"" << threeItems << -1;
        // A new value without a tag clears the old one; keeping "v1" would name a copy the store
        // no longer holds.
        QTest::newRow("fresh, no tag") << fresh(threeItems) << true << 2 << "" << threeItems << -1;
        QTest::newRow("server error") << Response::json(503, {}) << false << 1 << "\"v1\"" << twoItems
                                      << int(APIError::Kind::Server);
        QTest::newRow("unauthorized") << Response::json(401, {}) << false << 1 << "\"v1\"" << twoItems
                                      << int(APIError::Kind::Unauthorized);
        // The tag "v4" must not be kept: with it, a later "not modified" would vouch for a value
        // that never decoded. The held value, its tag and its snapshot stay together.
        QTest::newRow("undecodable") << fresh(envelope("[1]"), "\"v4\"") << false << 1 << "\"v1\"" << twoItems
                                     << int(APIError::Kind::Decoding);
        QTest::newRow("no data") << fresh(R"({"ok":true})", "\"v4\"") << false << 1 << "\"v1\"" << twoItems
                                 << int(APIError::Kind::Decoding);
    }
    void secondReadAnswers()
    {
        QFETCH(Response, response);
        QFETCH(bool, ok);
        QFETCH(int, revision);
        QFETCH(QString, etag);
        QFETCH(QByteArray, snapshot);
        QFETCH(int, error);

        auto store = makeStore();
        QVERIFY(answer(*store, fresh(twoItems, "\"v1\"")));
        const QDateTime firstSuccess = store->lastSuccess();
        int changes = 0;
        int unauthorized = 0;
        store->setOnChange([&](const Box &) { ++changes; });
        // The handler is called while the read still counts as running and after the error is
        // recorded, so it can already look at lastError. A QVERIFY that fails in here leaves only
        // the lambda, not the test.
        store->setOnUnauthorized([&] {
            ++unauthorized;
            QVERIFY(store->isLoading());
            QVERIFY(store->lastError());
        });
        QSignalSpy valueSignals(store.get(), &ResourceStoreBase::valueChanged);
        // Sets the second read's time apart from the first's; otherwise lastSuccess would look the
        // same whether it moved or not.
        clock->advance(30);

        if (!ok)
            ignoreFailureLog();
        QCOMPARE(answer(*store, response), ok);
        QCOMPARE(lastTag(), QByteArray("\"v1\""));
        QCOMPARE(store->revision(), revision);
        // The spy and the callback were attached after the first value, so they miss the step from
        // 0 to 1.
        QCOMPARE(valueSignals.count(), revision - 1);
        QCOMPARE(changes, revision - 1);
        QCOMPARE(store->etag().value_or(QString()), etag);
        QCOMPARE(SnapshotCache(dir->path()).read("c1", "box")->data, snapshot);
        QCOMPARE(unauthorized, error == int(APIError::Kind::Unauthorized) ? 1 : 0);
        QVERIFY(store->confirmed());
        if (ok) {
            QVERIFY(!store->lastError());
            QCOMPARE(store->lastSuccess(), clock->now());
            QVERIFY(store->state() != DataState::stale(firstSuccess));
        } else {
            QCOMPARE(int(store->lastError()->kind()), error);
            QCOMPARE(store->lastSuccess(), firstSuccess);
            // The stale state carries the time of the last good read, not that of the failure.
            QCOMPARE(store->state(), DataState::stale(firstSuccess));
            QCOMPARE(store->errorMessage(), store->lastError()->message());
        }
    }

    void failureWithoutValue()
    {
        auto store = makeStore();
        ignoreFailureLog();
        QVERIFY(!answer(*store, Response::json(500, {})));
        // With no value to fall back on the state is failed and carries the error's message; stale
        // needs a value.
        QCOMPARE(store->state(), DataState::failed(APIError::server(500).message()));
        QVERIFY(!store->confirmed());

        server->enqueue("/api/dash/box", fresh(twoItems).holdHead());
        QSignalSpy states(store.get(), &ResourceStoreBase::stateChanged);
        auto task = store->refresh();
        // The failed read was the first request, so the retry is the second.
        QVERIFY(waitForRequests(2));
        QCOMPARE(store->state(), DataState::loading());
        // From failed back to loading; the second change, to ready, comes with the answer.
        QCOMPARE(states.count(), 1);
        server->release();
        QVERIFY(awaitTask(task));
        QCOMPARE(store->state(), DataState::ready());
        QVERIFY(!store->lastError());
        QCOMPARE(states.count(), 2);
    }

    void failedReadIsLoggedWithoutSecrets()
    {
        auto store = makeStore();
        // The anchored pattern has to match the whole message, so text before or after this form
        // would fail the test.
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QRegularExpression::anchoredPattern(
                                 "refresh box failed: server\\(503\\) \\(APIError: .+\\)")));
        QVERIFY(!answer(*store, Response::json(503, {})));
        QVERIFY(server->requests().last().header("Authorization").contains("tok")); // the token did go out
    }

    void signalsOnlyOnRealChange()
    {
        auto store = makeStore();
        QVERIFY(answer(*store, fresh(twoItems, "\"v1\"")));
        QSignalSpy value(store.get(), &ResourceStoreBase::valueChanged);
        QSignalSpy state(store.get(), &ResourceStoreBase::stateChanged);
        QSignalSpy error(store.get(), &ResourceStoreBase::lastErrorChanged);
        QSignalSpy confirmed(store.get(), &ResourceStoreBase::confirmedChanged);
        QVERIFY(answer(*store, notModified()));
        // This answer is decoded again and compares equal to the held value, so it stays as quiet
        // as the "not modified" before it.
        QVERIFY(answer(*store, fresh(twoItems, "\"v1\"")));
        QCOMPARE(value.count(), 0);
        QCOMPARE(state.count(), 0);
        QCOMPARE(error.count(), 0);
        QCOMPARE(confirmed.count(), 0);
    }

    // ---- one read at a time

    void overlappingRefreshesShareOneRead()
    {
        auto store = makeStore();
        server->enqueue("/api/dash/box", fresh(twoItems).holdHead());
        auto first = store->refresh();
        QVERIFY(waitForRequests(1));
        // A plain refresh during a read does not wait for that read: it reports true while the
        // first is still open, and no second request goes out.
        QVERIFY(awaitTask(store->refresh())); // returns at once
        QVERIFY(!first.isReady());
        server->release();
        QVERIFY(awaitTask(first));
        QCOMPARE(server->requestCount(), 1);
    }

    void againWaitsForANewRead()
    {
        auto store = makeStore();
        server->enqueue("/api/dash/box", fresh(twoItems, "\"v1\"").holdHead());
        server->enqueue("/api/dash/box", fresh(threeItems, "\"v2\"").holdHead());
        // A full read names no copy, so the service answers it in full.
        server->enqueue("/api/dash/box", fresh(threeItems, "\"v2\""));
        // The first read is open when the other two ask for a read that begins after their call,
        // so both queue. When it ends, the second starts request 2; the third cannot share that
        // one, since it wants a full read, and queues once more for request 3.
        auto first = store->refresh();
        QVERIFY(waitForRequests(1));
        auto second = store->refresh(true);
        auto third = store->refresh(true, true);
        QCOMPARE(store->waitingCallers(), 2);
        server->release();
        QVERIFY(awaitTask(first));
        QVERIFY(waitForRequests(2));
        QVERIFY(!second.isReady());
        QVERIFY(!third.isReady());
        // This tag came with the first answer, so the second read started after that answer had
        // been taken in.
        QCOMPARE(server->requests().at(1).header("If-None-Match"), QByteArray("\"v1\""));
        QCOMPARE(store->waitingCallers(), 1); // the third queued again behind the second's read
        server->release();
        QVERIFY(awaitTask(second));
        QVERIFY(awaitTask(third));
        QCOMPARE(server->requestCount(), 3);
        QVERIFY(!server->requests().at(2).hasHeader("If-None-Match")); // its own full read
        QCOMPARE(store->value()->items.size(), 3);
    }

    // ---- the one-time query and full reads

    void nextQuery_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("resource with a query")
            << "goal-thread?goal=g1" << QByteArray("/api/dash/goal-thread?goal=g1&open=1");
        QTest::newRow("plain resource") << "box" << QByteArray("/api/dash/box?open=1");
    }
    // The one-time query is joined with & when the resource has a query of its own and with ? when
    // it has none. It stays through a failed read and is used up by the first good one.
    void nextQuery()
    {
        QFETCH(QString, resource);
        QFETCH(QByteArray, target);
        server->route("/api/dash/goal-thread", fresh(twoItems, "\"v1\""));
        auto store = makeStore(resource, false);
        QVERIFY(awaitTask(store->refresh()));
        store->setNextQuery(QStringLiteral("open=1"));

        // The server matches on the path alone, so the query is cut off: "goal-thread?goal=g1"
        // becomes "goal-thread".
        server->enqueue("/api/dash/" + resource.section('?', 0, 0).toLatin1(), Response::json(500, {}));
        ignoreFailureLog();
        QVERIFY(!awaitTask(store->refresh()));
        QCOMPARE(server->requests().last().target, target);
        // The store holds "v1" from the first read, yet a read with the one-time query leaves the
        // tag out.
        QVERIFY(!server->requests().last().hasHeader("If-None-Match"));
        QCOMPARE(store->nextQuery(), std::optional<QString>("open=1")); // kept after a failure

        QVERIFY(awaitTask(store->refresh()));
        QCOMPARE(server->requests().last().target, target);
        QCOMPARE(store->nextQuery(), std::nullopt);
        QVERIFY(awaitTask(store->refresh()));
        QCOMPARE(server->requests().last().target, "/api/dash/" + resource.toLatin1());
        // With the query used up, the plain target and the tag are back.
        QCOMPARE(server->requests().last().header("If-None-Match"), QByteArray("\"v1\""));
    }

    void queryChangedDuringReadStays()
    {
        auto store = makeStore();
        store->setNextQuery(QStringLiteral("since=1"));
        server->enqueue("/api/dash/box", fresh(twoItems).holdHead());
        auto task = store->refresh();
        QVERIFY(waitForRequests(1));
        // The running read was sent with since=1, so its success may clear only that query.
        // Clearing whatever is set at the end would lose since=2 before it was ever sent.
        store->setNextQuery(QStringLiteral("since=2"));
        server->release();
        QVERIFY(awaitTask(task));
        QCOMPARE(store->nextQuery(), std::optional<QString>("since=2"));
    }

    void fullReadSendsNoTag()
    {
        auto store = makeStore();
        QVERIFY(answer(*store, fresh(twoItems, "\"v1\"")));
        // The store holds "v1" here; it is the full argument that keeps the tag out of the
        // request.
        QVERIFY(answer(*store, fresh(twoItems, "\"v1\""), true));
        QVERIFY(!server->requests().last().hasHeader("If-None-Match"));
        // The answer has no tag, so the read after it has none to send although it is not a full
        // read.
        QVERIFY(answer(*store, fresh(twoItems)));
        QVERIFY(answer(*store, fresh(twoItems)));
        QVERIFY(!server->requests().last().hasHeader("If-None-Match")); // the last answer had no tag
    }

    // ---- local edits

    void mutate()
    {
        auto store = makeStore();
        int changes = 0;
        store->setOnChange([&](const Box &) { ++changes; });
        // There is no value to edit yet, so the call does nothing: no revision, no callback, and
        // no edit kept for later.
        store->mutate([](Box &b) { b.items.append("x"); });
        QVERIFY(!store->hasValue());
        QCOMPARE(store->revision(), 0);

        QVERIFY(answer(*store, fresh(twoItems, "\"v1\"")));
        store->mutate([](Box &) {});
        QCOMPARE(store->revision(), 2); // moves even without a difference
        store->mutate([](Box &b) { b.items.append("x"); });
        QCOMPARE(store->revision(), 3);
        // One for the answer and one for each of the two edits that met a value.
        QCOMPARE(changes, 3);

        // "Not modified" confirms the service's copy and leaves the edited value in place. The
        // snapshot and the tag still describe the service's bytes, without "x".
        QVERIFY(answer(*store, notModified()));
        QCOMPARE(store->value()->items, QStringList({"a", "b", "x"}));
        QCOMPARE(SnapshotCache(dir->path()).read("c1", "box")->data, twoItems);
        QCOMPARE(store->etag(), std::optional<QString>("\"v1\""));
        // A full answer is compared with the edited value a, b, x. It differs, so the edit goes
        // and the revision moves from 3 to 4.
        QVERIFY(answer(*store, fresh(twoItems, "\"v1\"")));
        QCOMPARE(store->value()->items, QStringList({"a", "b"}));
        QCOMPARE(store->revision(), 4);
    }

    void editDuringReadIsWhatTheAnswerMeets()
    {
        auto store = makeStore();
        QVERIFY(answer(*store, fresh(twoItems, "\"v1\"")));
        server->enqueue("/api/dash/box", fresh(threeItems, "\"v2\"").holdHead());
        auto task = store->refresh();
        QVERIFY(waitForRequests(2));
        // The edit gives a, b, c, the very list the held answer brings. The answer is compared
        // with the value at the time it lands, not with the one the read started from, so the
        // edit's revision 2 stands.
        store->mutate([](Box &b) { b.items.append("c"); });
        QCOMPARE(store->revision(), 2);
        server->release();
        QVERIFY(awaitTask(task));
        QCOMPARE(store->revision(), 2); // the answer equals the edited value
    }

    void overlayAppliesToFreshValuesOnly()
    {
        auto store = makeStore();
        store->setOverlay([](Box &b) { b.items.append("pending"); });
        QVERIFY(answer(*store, fresh(twoItems, "\"v1\"")));
        QCOMPARE(store->value()->items, QStringList({"a", "b", "pending"}));
        // The overlay is laid on the new a, b before the comparison. Comparing the bare answer
        // with the held a, b, pending would report a change at each such read.
        QVERIFY(answer(*store, fresh(twoItems, "\"v1\"")));
        QCOMPARE(store->revision(), 1); // equal after the overlay
        QVERIFY(answer(*store, notModified()));
        QCOMPARE(store->value()->items.size(), 3); // not laid again
        // The snapshot keeps the service's bytes.
        QCOMPARE(SnapshotCache(dir->path()).read("c1", "box")->data, twoItems);
    }

    // ---- snapshots

    void seededStoreIsConfirmedByNotModified()
    {
        const QDateTime saved = clock->now().addSecs(-3600);
        // Written straight to the folder the store will use, as if an earlier run had left it an
        // hour ago.
        SnapshotCache(dir->path()).write("c1", "box", twoItems, QStringLiteral("\"v1\""), saved);
        auto store = makeStore();
        int changes = 0;
        store->setOnChange([&](const Box &) { ++changes; });
        store->loadSnapshot();
        QCOMPARE(store->state(), DataState::ready());
        // The seeded value can be shown, and the state is ready, but it stays unconfirmed until
        // the service has answered.
        QVERIFY(!store->confirmed());
        QCOMPARE(store->lastSuccess(), saved);
        QCOMPARE(store->revision(), 1);
        QCOMPARE(changes, 1);
        store->loadSnapshot(); // holds a value already
        QCOMPARE(store->revision(), 1);

        // Confirming moves lastSuccess from the saved time to now and leaves the value, and so the
        // revision, alone.
        QVERIFY(answer(*store, notModified()));
        QCOMPARE(lastTag(), QByteArray("\"v1\""));
        QVERIFY(store->confirmed());
        QCOMPARE(store->revision(), 1);
        QCOMPARE(store->lastSuccess(), clock->now());
    }

    void snapshotOverlayNotApplied()
    {
        SnapshotCache(dir->path()).write("c1", "box", twoItems, std::nullopt, clock->now());
        auto store = makeStore();
        // This overlay would empty the list, so two items afterwards show that it was not laid on
        // the snapshot.
        store->setOverlay([](Box &b) { b.items.clear(); });
        store->loadSnapshot();
        QCOMPARE(store->value()->items.size(), 2);
        QCOMPARE(store->etag(), std::nullopt);
    }

    void badSnapshotsAreIgnored_data()
    {
        // The first two rows spoil the body: one does not parse, the other parses but has an array
        // where Box wants an object. The last two keep a good body and spoil its companion: one
        // without savedAt, one that is not written at all.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("meta");
        QTest::newRow("not json") << QByteArray("{\"ok\":tr") << QByteArray(R"({"savedAt":1})");
        QTest::newRow("wrong shape") << envelope("[]") << QByteArray(R"({"savedAt":1})");
        QTest::newRow("bad meta") << twoItems << QByteArray("{}");
        QTest::newRow("no meta") << twoItems << QByteArray();
    }
    void badSnapshotsAreIgnored()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, meta);
        // The files are laid out by hand, a folder per client with a .json and a .meta per
        // resource, because the cache's own write would produce a sound pair.
        QDir(dir->path()).mkpath("c1");
        QFile file(dir->path() + "/c1/box.json");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
        file.close();
        if (!meta.isEmpty()) {
            QFile metaFile(dir->path() + "/c1/box.meta");
            QVERIFY(metaFile.open(QIODevice::WriteOnly));
            metaFile.write(meta);
        }
        auto store = makeStore();
        store->loadSnapshot();
        QVERIFY(!store->hasValue());
        QCOMPARE(store->state(), DataState::loading());
        QVERIFY(answer(*store, fresh(twoItems, "\"v1\"")));
        // A refused snapshot leaves no tag behind, so the first request asks for a full answer.
        QVERIFY(lastTag().isEmpty());
        QCOMPARE(store->state(), DataState::ready());
        QCOMPARE(SnapshotCache(dir->path()).read("c1", "box")->data, twoItems);
    }

    // A snapshot read but not decoded yet: the first read carries its tag.
    // "Not modified" confirms it once it decodes, whether the decode came
    // before the answer or the answer makes it; one that does not decode is
    // read again in full and is never confirmed without a value.
    void firstReadCarriesTheTagOfASnapshotNotDecodedYet_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodedFirst");
        QTest::newRow("decoded before the answer") << twoItems << true;
        QTest::newRow("decoded by the answer") << twoItems << false;
        QTest::newRow("not json, decoded before the answer") << QByteArray("{\"ok\":tr") << true;
        QTest::newRow("not json, decoded by the answer") << QByteArray("{\"ok\":tr") << false;
        QTest::newRow("wrong shape, decoded by the answer") << envelope("[]") << false;
    }
    void firstReadCarriesTheTagOfASnapshotNotDecodedYet()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodedFirst);
        // In this table only the plain two-item body decodes; the other rows have to end in a
        // second read.
        const bool decodes = json == twoItems;
        const QDateTime saved = clock->now().addSecs(-3600);
        SnapshotCache(dir->path()).write("c1", "box", json, QStringLiteral("\"v1\""), saved);
        auto store = makeStore();
        bool confirmedBare = false;
        // Latches: one signal that finds the store confirmed without a value leaves this true,
        // even if a value follows a moment later. Looking only at the end would miss that.
        const auto look = [&] { confirmedBare = confirmedBare || (store->confirmed() && !store->hasValue()); };
        for (auto changed :
             {&ResourceStoreBase::confirmedChanged, &ResourceStoreBase::stateChanged, &ResourceStoreBase::valueChanged})
            connect(store.get(), changed, this, look);

        // Takes in the bytes and the tag but no value, which is why the store is waiting and holds
        // nothing yet.
        store->readSnapshot();
        QVERIFY(store->snapshotWaiting());
        QVERIFY(!store->hasValue());
        server->enqueue("/api/dash/box", notModified().holdHead());
        // The "not modified" vouches for bytes that give no value, so a second answer has to be
        // ready for the full read. The warning is expected once, whether decodeSnapshot or the
        // answer finds the bytes bad.
        if (!decodes) {
            server->enqueue("/api/dash/box", fresh(threeItems, "\"v2\""));
            QTest::ignoreMessage(QtWarningMsg, "the snapshot of box did not decode; reading it in full");
        }
        auto task = store->refresh();
        QVERIFY(waitForRequests(1));
        QCOMPARE(lastTag(), QByteArray("\"v1\""));
        // With the answer still held back, the decode comes first here; in the other rows the
        // answer has to trigger it.
        if (decodedFirst) {
            store->decodeSnapshot();
            QCOMPARE(store->hasValue(), decodes);
        }
        server->release();
        QVERIFY(awaitTask(task));
        QVERIFY(snapshotsWritten());

        QVERIFY(!store->snapshotWaiting());
        QVERIFY(store->confirmed());
        QVERIFY(!confirmedBare);
        // One value landed either way, from the snapshot or from the full read; the failed decode
        // does not count.
        QCOMPARE(store->revision(), 1);
        QCOMPARE(store->state(), DataState::ready());
        if (decodes) {
            QCOMPARE(server->requestCount(), 1);
            QCOMPARE(store->value()->items, QStringList({"a", "b"}));
            QCOMPARE(store->etag(), std::optional<QString>("\"v1\""));
        } else {
            QCOMPARE(server->requestCount(), 2);
            QVERIFY(lastTag().isEmpty());
            QCOMPARE(store->value()->items, QStringList({"a", "b", "c"}));
            QCOMPARE(store->etag(), std::optional<QString>("\"v2\""));
            QCOMPARE(SnapshotCache(dir->path()).read("c1", "box")->data, threeItems);
        }
    }

    // A changed answer that lands before a waiting snapshot is decoded stays:
    // the older snapshot never replaces it.
    void aWaitingSnapshotNeverReplacesAFreshAnswer()
    {
        SnapshotCache(dir->path()).write("c1", "box", twoItems, QStringLiteral("\"v1\""), clock->now());
        auto store = makeStore();
        int changes = 0;
        store->setOnChange([&](const Box &) { ++changes; });
        store->readSnapshot();
        // The request carries the waiting snapshot's "v1" and the answer brings a newer value with
        // "v2".
        QVERIFY(answer(*store, fresh(threeItems, "\"v2\"")));
        QCOMPARE(lastTag(), QByteArray("\"v1\""));
        // With a value already in the store this only drops the waiting bytes: the tag, the
        // revision and the callback count stay as the answer left them.
        store->decodeSnapshot();
        QVERIFY(!store->snapshotWaiting());
        QCOMPARE(store->value()->items, QStringList({"a", "b", "c"}));
        QCOMPARE(store->etag(), std::optional<QString>("\"v2\""));
        QCOMPARE(store->revision(), 1);
        QCOMPARE(changes, 1);
    }

    // A start parses the snapshots it read on workers and decodes them once
    // parsed: the value is the one the UI thread's own decode would give, a
    // bad snapshot still gives none, and a decode asked before the parse ends
    // decodes the bytes itself instead of waiting.
    void snapshotsParsedOnAWorker_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("awaitParse");
        QTest::newRow("parsed, then decoded") << twoItems << true;
        QTest::newRow("decoded while the parse runs") << twoItems << false;
        QTest::newRow("not json, parsed") << QByteArray("{\"ok\":tr") << true;
        QTest::newRow("wrong shape, decoded while the parse runs") << envelope("[]") << false;
    }
    void snapshotsParsedOnAWorker()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, awaitParse);
        const QDateTime saved = clock->now().addSecs(-3600);
        SnapshotCache(dir->path()).write("c1", "box", json, QStringLiteral("\"v1\""), saved);
        auto store = makeStore();
        int changes = 0;
        store->setOnChange([&](const Box &) { ++changes; });
        Box::decodedOn = nullptr;
        Box::waitingAtGate = false;
        // Closed only for the rows that decode while the parse runs, so that the worker is certain
        // to be unfinished by then.
        Box::gateClosed = !awaitParse;
        store->readSnapshot();
        store->parseSnapshotOnWorker();
        if (awaitParse) {
            awaitTask(store->snapshotParsed());
        } else {
            // The gate stands before the check for an object, so the wrong shape stops there too.
            // Text that is not JSON has no such row: it fails before Box::decode is reached and
            // nothing would wait.
            QVERIFY(QTest::qWaitFor([] { return Box::waitingAtGate.load(); }, 5000));
        }
        // A finished parse does not put the value in place by itself; that is left to
        // decodeSnapshot.
        QVERIFY(store->snapshotWaiting());
        QVERIFY(!store->hasValue());
        store->decodeSnapshot();
        // The worker notes its thread before it stops at the gate, and a decode by this thread
        // then overwrites the note. So the last note is the worker's when the parse was awaited
        // and this thread's when it was not.
        if (json == twoItems)
            QCOMPARE(Box::decodedOn != QThread::currentThread(), awaitParse);
        Box::gateClosed = false;
        QVERIFY(!store->snapshotWaiting());
        if (json == twoItems) {
            QCOMPARE(store->value()->items, QStringList({"a", "b"}));
            QCOMPARE(store->etag(), std::optional<QString>("\"v1\""));
            QCOMPARE(store->lastSuccess(), saved);
            QCOMPARE(changes, 1);
        } else {
            QVERIFY(!store->hasValue());
            QCOMPARE(changes, 0);
        }
        // A worker let through the gate may still be running; waiting for an idle pool keeps it
        // from touching the static marks during the next test.
        QVERIFY(QTest::qWaitFor([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 5000));
    }

    // The parse holds only the bytes: the store may go while it runs, and
    // one waiting for it is let go when it ends.
    void storeGoneWhileItsSnapshotParses()
    {
        SnapshotCache(dir->path()).write("c1", "box", twoItems, QStringLiteral("\"v1\""), clock->now());
        auto store = makeStore();
        Box::waitingAtGate = false;
        Box::gateClosed = true;
        store->readSnapshot();
        store->parseSnapshotOnWorker();
        QVERIFY(QTest::qWaitFor([] { return Box::waitingAtGate.load(); }, 5000));
        // Taken while the store exists. The worker is stopped at the gate, so this task is still
        // open when the store goes.
        auto waiting = store->snapshotParsed();
        store.reset();
        Box::gateClosed = false;
        awaitTask(waiting);
        QVERIFY(QTest::qWaitFor([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 5000));
    }

    void unwritableCacheStillReads()
    {
        // The write's warnings tell the thread it ran on.
        storeWarnedOn = nullptr;
        const QtMessageHandler previous = qInstallMessageHandler(noteStoreWarning);
        // Restores the handler even when a QVERIFY below returns early; left in place it would
        // swallow the messages of later tests.
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        // The cache folder is a file: nothing can be written under it.
        QFile blocker(dir->path() + "/blocked");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Built by hand because makeStore uses the fixture's writable folder.
        BoxStore::Options options;
        options.cache = SnapshotCache(blocker.fileName());
        options.client = QStringLiteral("c1");
        options.clock = clock.get();
        BoxStore store(QStringLiteral("box"), client.get(), options);
        QVERIFY(answer(store, fresh(twoItems, "\"v1\"")));
        // Has to come first: without any warning the mark would be null, which also differs from
        // this thread, and the next line would pass for nothing.
        QVERIFY(storeWarnedOn.load());
        QVERIFY(storeWarnedOn != QThread::currentThread());
        QCOMPARE(store.state(), DataState::ready());
        QVERIFY(!store.lastError());
        QVERIFY(answer(store, notModified()));
        // The tag is kept in memory too, so reads stay conditional although nothing reached the
        // disk.
        QCOMPARE(lastTag(), QByteArray("\"v1\""));
    }

    // A kept answer, short or long, is written on the writer thread: the read
    // ends while the file lock is held elsewhere, and the pair lands once it
    // is let go. The UI thread never waits for a write.
    void snapshotsAreWrittenOffTheUIThread_data()
    {
        QTest::addColumn<qsizetype>("bytes");
        QTest::newRow("short") << qsizetype(200);
        QTest::newRow("long") << qsizetype(1024 * 1024);
    }
    void snapshotsAreWrittenOffTheUIThread()
    {
        QFETCH(qsizetype, bytes);
        const QByteArray body = longBox(bytes);
        auto store = makeStore();
        // Taken before the read, so the write that follows the answer finds the lock held.
        SnapshotLockHold hold(dir->path());
        QVERIFY(hold.isHeld());
        server->enqueue("/api/dash/box", fresh(body, "\"v1\""));
        // Calls refresh directly: the answer helper also waits for the writes, and they cannot end
        // while this test holds the lock.
        QVERIFY(awaitTask(store->refresh()));
        QCOMPARE(store->etag(), std::optional<QString>("\"v1\""));
        // The client's folder is not even created before the lock is let go, so no half of the
        // pair can be seen.
        QVERIFY(!QFileInfo::exists(dir->path() + "/c1"));
        hold.release();
        QVERIFY(snapshotsWritten());
        const auto snapshot = SnapshotCache(dir->path()).read("c1", "box");
        QVERIFY(snapshot);
        QCOMPARE(snapshot->data, body);
        QCOMPARE(snapshot->etag, std::optional<QString>("\"v1\""));
    }

    void storeWithoutCacheKeepsNoSnapshot()
    {
        auto store = makeStore("box", false);
        QVERIFY(answer(*store, fresh(twoItems, "\"v1\"")));
        // Looks in the folder a store with a cache would have used; the helper has already waited
        // for any write.
        QVERIFY(!SnapshotCache(dir->path()).read("c1", "box"));
    }

    // ---- ending early

    void cancelledReadRecordsNothing()
    {
        auto store = makeStore();
        server->enqueue("/api/dash/box", fresh(twoItems).holdHead());
        CancelToken cancel;
        auto task = store->refresh(false, false, cancel);
        QVERIFY(waitForRequests(1));
        cancel.cancel();
        // A cancelled read ends with true, not as a failure: no error is recorded and the state is
        // as it was before. The answer is never released, so only the token can end it.
        QVERIFY(awaitTask(task));
        QVERIFY(!store->lastError());
        QVERIFY(!store->isLoading());
        QCOMPARE(store->state(), DataState::loading());
    }

    void storeGoneDuringRead()
    {
        auto store = makeStore();
        server->enqueue("/api/dash/box", fresh(twoItems).holdHead());
        auto reading = store->refresh();
        QVERIFY(waitForRequests(1));
        // Queued behind the open read, so the store goes with one caller in a request and another
        // still waiting for its turn; both tasks have to finish.
        auto waiting = store->refresh(true);
        store.reset();
        QVERIFY(awaitTask(reading));
        QVERIFY(awaitTask(waiting));
    }

    void unauthorizedHandlerMayDropTheStore()
    {
        auto store = makeStore();
        // The store is destroyed from inside its own refresh, so refresh may not touch a member
        // once this handler returns. The answer helper does not use its reference after the read
        // either.
        store->setOnUnauthorized([&] { store.reset(); });
        ignoreFailureLog();
        QVERIFY(!answer(*store, Response::json(401, {})));
        QVERIFY(!store);
    }

    // ---- decoding off the UI thread

    void longAnswersDecodeOnAWorker_data()
    {
        QTest::addColumn<qsizetype>("bytes");
        QTest::addColumn<bool>("onWorker");
        QTest::newRow("short") << qsizetype(200) << false;
        // The test builds this from 240 bytes below the bound. Wrapping and the last item add at
        // most 133, so the body ends at least 107 bytes short of it.
        QTest::newRow("just below the bound") << ResourceStoreBase::workerDecodeBytes - 200 << false;
        QTest::newRow("long") << ResourceStoreBase::workerDecodeBytes << true;
        QTest::newRow("very long") << qsizetype(1024 * 1024) << true;
    }
    void longAnswersDecodeOnAWorker()
    {
        QFETCH(qsizetype, bytes);
        QFETCH(bool, onWorker);
        // Takes off 40 because the wrapping adds 31 bytes and the last item can overshoot. The
        // size is therefore only near the one asked for, and the next line checks that it fell on
        // the side of the bound the row needs.
        const QByteArray body = longBox(bytes - 40);
        QCOMPARE(body.size() >= ResourceStoreBase::workerDecodeBytes, onWorker);
        auto store = makeStore();
        QSignalSpy changed(store.get(), &ResourceStoreBase::valueChanged);
        Box::decodedOn = nullptr;
        QVERIFY(answer(*store, fresh(body, "\"v1\"")));
        // Compared before decodeEnvelope is called below, since that decodes on this thread and
        // overwrites the mark.
        QCOMPARE(Box::decodedOn != QThread::currentThread(), onWorker);
        QVERIFY(store->value());
        QCOMPARE(store->value(), APIClient::decodeEnvelope<Box>(body).value());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(store->etag(), std::optional<QString>("\"v1\""));
        QCOMPARE(SnapshotCache(dir->path()).read("c1", "box")->data, body);

        // The same answer again changes nothing.
        QVERIFY(answer(*store, fresh(body, "\"v2\"")));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(store->revision(), 1);

        // A changed answer lets the held value go on the thread that decoded
        // its successor: a long list is freed off the UI thread.
        QByteArray changedBody = body;
        // The first x is inside the first item, since the envelope before it has none. One letter
        // changes and the length does not, so the body stays on the same side of the bound.
        changedBody[changedBody.indexOf('x')] = 'y';
        // Earlier work on the pool may still be freeing values; the mark is cleared only once the
        // pool is idle, so that what it shows next belongs to the changed answer.
        QVERIFY(QTest::qWaitFor([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 5000));
        Box::freedOn = nullptr;
        QVERIFY(answer(*store, fresh(changedBody, "\"v3\"")));
        QCOMPARE(changed.count(), 2);
        QVERIFY(QTest::qWaitFor([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 5000));
        // Makes sure a value was freed at all; a null mark would count as another thread in the
        // line below.
        QVERIFY(Box::freedOn.load());
        QCOMPARE(Box::freedOn != QThread::currentThread(), onWorker);
    }

    // The worker holds only the bytes: the store may go while it decodes.
    void storeGoneWhileAWorkerDecodes()
    {
        auto store = makeStore();
        QSignalSpy changed(store.get(), &ResourceStoreBase::valueChanged);
        // The wrapping is added on top of the size asked for, so the body is past the bound and
        // goes to a worker.
        server->enqueue("/api/dash/box", fresh(longBox(ResourceStoreBase::workerDecodeBytes)));
        Box::waitingAtGate = false;
        Box::gateClosed = true;
        auto reading = store->refresh();
        // From here on the answer has arrived and its decode is under way, so the reset below hits
        // the store between the two.
        QVERIFY(QTest::qWaitFor([] { return Box::waitingAtGate.load(); }, 5000));
        QCOMPARE(changed.count(), 0);
        store.reset();
        Box::gateClosed = false;
        QVERIFY(awaitTask(reading));
        QVERIFY(QTest::qWaitFor([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 5000));
    }

    // A poll made while a long answer decodes reads after it: the store takes
    // each typed value on its own thread, in the order the answers came, and
    // the slow earlier answer never lands over the later one.
    void laterPollWaitsForASlowDecode()
    {
        auto store = makeStore();
        const QByteArray longBody = longBox(ResourceStoreBase::workerDecodeBytes);
        server->enqueue("/api/dash/box", fresh(longBody, "\"v1\""));
        server->enqueue("/api/dash/box", fresh(threeItems, "\"v2\""));
        QList<QThread *> takenOn;
        QList<qsizetype> sizes;
        // Notes the size as each value lands, which shows the order of the two answers; looking at
        // the final value alone would not.
        connect(store.get(), &ResourceStoreBase::valueChanged, this, [&] {
            takenOn.append(QThread::currentThread());
            sizes.append(store->value() ? store->value()->items.size() : -1);
        });
        Box::waitingAtGate = false;
        Box::gateClosed = true;
        auto first = store->refresh();
        QVERIFY(QTest::qWaitFor([] { return Box::waitingAtGate.load(); }, 5000));
        // Asks for a read that starts after the running one. That one is not over when its bytes
        // are in, only when its decoded value has been taken.
        auto second = store->refresh(true);
        // Gives a request sent too early the chance to go out, so that the count below would show
        // it.
        QCoreApplication::processEvents();
        QCOMPARE(server->requestCount(), 1); // the later poll waits for the decode
        QVERIFY(takenOn.isEmpty());
        Box::gateClosed = false;
        QVERIFY(awaitTask(first));
        QVERIFY(awaitTask(second));
        QCOMPARE(server->requestCount(), 2);
        const qsizetype longItems = APIClient::decodeEnvelope<Box>(longBody).value().items.size();
        // The long answer lands first and the three items second, so the later poll's value and
        // tag are what remain.
        QCOMPARE(sizes, QList<qsizetype>({longItems, 3}));
        QCOMPARE(takenOn, QList<QThread *>({QThread::currentThread(), QThread::currentThread()}));
        QCOMPARE(store->value()->items.size(), 3);
        QCOMPARE(store->etag(), std::optional<QString>("\"v2\""));
    }

    void storeWithoutClientFails()
    {
        auto store = makeStore();
        // Without a client the read fails as unreachable and is logged like other failures, and
        // the loading flag does not stay on.
        store->setApi(nullptr);
        ignoreFailureLog();
        QVERIFY(!awaitTask(store->refresh()));
        QCOMPARE(store->lastError(), std::optional<APIError>(APIError::unreachable()));
        QVERIFY(!store->isLoading());
    }

    // ---- the poll loops' delay

    void backoffDoublesToTheCeiling()
    {
        // From 15 a failed step doubles: 30, 60, 120, and then 240 is cut to the ceiling of 120.
        Backoff backoff = Backoff::make(15, 120);
        QList<double> seen;
        for (int i = 0; i < 4; ++i) {
            backoff.step(true);
            seen.append(backoff.current);
        }
        QCOMPARE(seen, QList<double>({30, 60, 120, 120}));
        // One good step goes straight back to the base of 15 instead of halving.
        backoff.step(false);
        QCOMPARE(backoff.current, 15.0);
        // The base does not double onto the ceiling: 50 gives 100, then 200 is cut to 120.
        Backoff odd = Backoff::make(50, 120);
        odd.step(true);
        odd.step(true);
        QCOMPARE(odd.current, 120.0);
    }
};

} // namespace

VEZARU_TEST_MAIN(TestResourceStore)
#include "tst_resourcestore.moc"
