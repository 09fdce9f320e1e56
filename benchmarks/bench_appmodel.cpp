// What the application model spends keeping a signed-in session fresh: one
// pass of every poll loop (approvals, goals, events, home) when each resource
// answers 304, in CPU time and heap calls per cycle; and the resident memory
// that a model holding 1,000 drafts, 50 goals and a 150-row conversation adds
// to the process.
#include "DashReplies.h"
#include "HeapCount.h"
#include "TaskWait.h"
#include "app/root/AppModel.h"
#include "fakes/MemorySecretStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QTemporaryDir>

namespace {

const QByteArray eventsReply = R"({"ok":true,"data":{"timezone":"Europe/Berlin","events":[]}})";
const QByteArray crewReply = R"({"ok":true,"data":{"today":"2025-03-04","goals":[],"chief":{"items":[]}}})";
const QByteArray whoamiReply = R"({"ok":true,"client":"c-bench","cosName":"Juniper","name":"Ada"})";

// Every dash read: 200 with an entity tag, then 304 for that tag.
TestHttpServer::Handler dashServer(int drafts, int goals, int rows)
{
    const QHash<QByteArray, QByteArray> replies{
        {"/api/dash/approvals", approvalsReply(drafts)},
        {"/api/dash/goals", goalsReply(goals)},
        {"/api/dash/thread", threadReply(rows)},
        {"/api/dash/events", eventsReply},
        {"/api/dash/crew", crewReply},
        {"/api/dash/whoami", whoamiReply},
    };
    return [replies](const TestHttpServer::Request &request) {
        const auto reply = replies.constFind(request.path);
        if (reply == replies.constEnd())
            return TestHttpServer::Response::json(404, R"({"ok":false})");
        if (request.header("If-None-Match") == "\"v1\"")
            return TestHttpServer::Response::json(304, {});
        return TestHttpServer::Response::json(200, *reply).header("ETag", "\"v1\"");
    };
}

// A model signed in to the local server, with its own folders and a clock
// that never moves, so no timer of its own runs during a measurement.
struct SignedInModel
{
    explicit SignedInModel(const QUrl &server)
        : defaults(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat)
    {
        AppModel::Setup setup;
        setup.deviceName = QStringLiteral("Bench");
        setup.secrets = std::make_shared<MemorySecretStore>();
        setup.baseURL = server;
        setup.clock = &clock;
        setup.defaults = &defaults;
        setup.cacheDirectory = dir.filePath(QStringLiteral("cache"));
        model = std::make_unique<AppModel>(setup);
        Session session;
        session.token = QStringLiteral("d1.c-bench.device.secret");
        session.client = QStringLiteral("c-bench");
        session.baseURL = server.toString();
        model->wireSession(session);
    }

    QTemporaryDir dir;
    ManualClock clock;
    QSettings defaults;
    std::unique_ptr<AppModel> model;
};

template <typename T> void finish(QCoro::Task<T> &task)
{
    while (!task.isReady())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void PollCycleNotModified(benchmark::State &state)
{
    ServerThread server(dashServer(int(state.range(0)), 50, 150));
    if (server.url().isEmpty()) {
        state.SkipWithError("no local port");
        return;
    }
    SignedInModel signedIn(server.url());
    AppModel &model = *signedIn.model;
    awaitTask(model.refresh());
    if (!model.approvals()->value() || !model.goals()->value() || !model.crew()->value()) {
        state.SkipWithError("the first reads failed");
        return;
    }
    int changes = 0;
    for (ResourceStoreBase *store : model.stores()->all())
        QObject::connect(store, &ResourceStoreBase::valueChanged, [&] { ++changes; });
    bool ok = true;
    {
        const AllocCount allocs(state);
        for (auto _ : state) {
            // No awaitTask here: its timer would add to the counts.
            auto approvals = model.pollApprovals();
            auto goals = model.pollGoals();
            auto events = model.pollEvents();
            auto home = model.pollCrew();
            finish(approvals);
            finish(goals);
            finish(events);
            finish(home);
            ok = ok && approvals.isReady() && QCoro::waitFor(approvals).ok && QCoro::waitFor(goals).ok
                && QCoro::waitFor(events).ok && QCoro::waitFor(home).ok;
        }
    }
    if (!ok)
        state.SkipWithError("a poll pass failed");
    state.counters["changes"] = benchmark::Counter(changes, benchmark::Counter::kAvgIterations);
}

// Resident set size of this process in kB, from /proc.
double residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

void ResidentWithLoadedStores(benchmark::State &state)
{
    ServerThread server(dashServer(1000, 50, 150));
    if (server.url().isEmpty()) {
        state.SkipWithError("no local port");
        return;
    }
    double added = 0;
    double total = 0;
    for (auto _ : state) {
        const double before = residentKb();
        SignedInModel signedIn(server.url());
        AppModel &model = *signedIn.model;
        awaitTask(model.refresh());
        awaitTask(model.threadStore()->refresh());
        if (!model.approvals()->value() || model.approvals()->value()->items.size() != 1000
            || model.goals()->value()->goals.size() != 50 || model.threadStore()->value()->items.size() != 150) {
            state.SkipWithError("the stores did not load");
            return;
        }
        total = residentKb();
        added = total - before;
    }
    state.counters["rss_added_kb"] = added;
    state.counters["rss_kb"] = total;
}

} // namespace

BENCHMARK(PollCycleNotModified)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ResidentWithLoadedStores)->Iterations(1)->Unit(benchmark::kMillisecond);
