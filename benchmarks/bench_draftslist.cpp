// What the drafts list model costs with 1,000 drafts loaded: applying a
// changed approvals payload (one draft added, one gone) row by row, and one
// approvals poll answered 304 through the application model, in CPU time and
// heap calls per pass. Row signals are counted too: a 304 must emit none.
#include "DashReplies.h"
#include "HeapCount.h"
#include "TaskWait.h"
#include "app/root/AppModel.h"
#include "app/drafts/DraftsArea.h"
#include "base/Envelope.h"
#include "decisions/DraftsListModel.h"
#include "fakes/MemorySecretStore.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

std::optional<ApprovalsPayload> decodedApprovals(int count)
{
    const auto json = JSONValue::fromJson(approvalsReply(count));
    if (!json)
        return std::nullopt;
    auto envelope = Envelope<ApprovalsPayload>::decode(*json);
    if (!envelope || !envelope->data)
        return std::nullopt;
    return *envelope->data;
}

// Counts the structural and data signals of a list model.
struct RowSignals
{
    explicit RowSignals(QAbstractItemModel &list)
    {
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            links << QObject::connect(&list, signal, [this] { ++count; });
        links << QObject::connect(&list, &QAbstractItemModel::rowsMoved, [this] { ++count; });
        links << QObject::connect(&list, &QAbstractItemModel::modelReset, [this] { ++count; });
        links << QObject::connect(&list, &QAbstractItemModel::dataChanged, [this] { ++count; });
    }
    ~RowSignals()
    {
        for (const auto &link : std::as_const(links))
            QObject::disconnect(link);
    }
    long long count = 0;
    QList<QMetaObject::Connection> links;
};

void DraftsListOneInOneOut(benchmark::State &state)
{
    const auto loaded = decodedApprovals(int(state.range(0)));
    if (!loaded) {
        state.SkipWithError("the reply did not decode");
        return;
    }
    // The same list less its first draft, with a new one at the end.
    ApprovalsPayload changed = *loaded;
    Approval added = changed.items.takeFirst();
    added.id = QStringLiteral("d-new");
    changed.items.append(added);
    const std::optional<ApprovalsPayload> payloads[] = {loaded, changed};

    DraftsListModel list;
    list.update(payloads[0], nullptr);
    RowSignals seen(list);
    int next = 1;
    {
        const AllocCount allocs(state);
        for (auto _ : state) {
            list.update(payloads[next], nullptr);
            next = 1 - next;
        }
    }
    if (list.count() != state.range(0))
        state.SkipWithError("the list lost rows");
    // Two per pass: one removal and one insertion.
    state.counters["row_signals"] = benchmark::Counter(double(seen.count), benchmark::Counter::kAvgIterations);
}

// The approvals resource: 200 with an entity tag, then 304 for that tag.
TestHttpServer::Handler approvalsServer(int drafts)
{
    const QByteArray reply = approvalsReply(drafts);
    return [reply](const TestHttpServer::Request &request) {
        if (request.path != "/api/dash/approvals")
            return TestHttpServer::Response::json(404, R"({"ok":false})");
        if (request.header("If-None-Match") == "\"v1\"")
            return TestHttpServer::Response::json(304, {});
        return TestHttpServer::Response::json(200, reply).header("ETag", "\"v1\"");
    };
}

void DraftsListNotModifiedPoll(benchmark::State &state)
{
    ServerThread server(approvalsServer(int(state.range(0))));
    if (server.url().isEmpty()) {
        state.SkipWithError("no local port");
        return;
    }
    QTemporaryDir dir;
    ManualClock clock; // never moves, so no timer of the model runs meanwhile
    QSettings defaults(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    AppModel::Setup setup;
    setup.deviceName = QStringLiteral("Bench");
    setup.secrets = std::make_shared<MemorySecretStore>();
    setup.baseURL = server.url();
    setup.clock = &clock;
    setup.defaults = &defaults;
    setup.cacheDirectory = dir.filePath(QStringLiteral("cache"));
    AppModel model(setup);
    Session session;
    session.token = QStringLiteral("d1.c-bench.device.secret");
    session.client = QStringLiteral("c-bench");
    session.baseURL = server.url().toString();
    model.wireSession(session);
    awaitTask(model.approvals()->refresh());
    if (model.drafts()->list()->count() != state.range(0)) {
        state.SkipWithError("the drafts did not load");
        return;
    }
    RowSignals seen(*model.drafts()->list());
    bool ok = true;
    {
        const AllocCount allocs(state);
        for (auto _ : state) {
            auto pass = model.pollApprovals();
            // No awaitTask here: its timer would add to the counts.
            while (!pass.isReady())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            ok = ok && QCoro::waitFor(pass).ok;
        }
    }
    if (!ok)
        state.SkipWithError("a poll pass failed");
    state.counters["row_signals"] = benchmark::Counter(double(seen.count), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(DraftsListOneInOneOut)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DraftsListNotModifiedPoll)->Arg(1000)->Unit(benchmark::kMicrosecond);
