// What a resource store spends on one answer. A fresh approvals reply is
// decoded, compared with the held value and written to the snapshot cache,
// each measured alone; then whole refreshes of the real approvals store over
// loopback, fresh and answered 304 (which must cost no decode, no snapshot
// and no change signal). Every benchmark reports its heap allocations per
// iteration as "allocs".
#include "DashReplies.h"
#include "HeapCount.h"
#include "TaskWait.h"
#include "TestHttpServer.h"
#include "UIHold.h"
#include "app/common/DashStores.h"
#include "decisions/ApprovalsPayload.h"
#include "net/APIClient.h"
#include "store/SnapshotCache.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

void DecodeFreshApprovals(benchmark::State &state)
{
    const QByteArray bytes = approvalsReply(int(state.range(0)));
    const AllocCount allocs(state);
    for (auto _ : state) {
        auto decoded = APIClient::decodeEnvelope<ApprovalsPayload>(bytes);
        if (!decoded)
            state.SkipWithError("the reply did not decode");
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// The held value and the fresh one are separate decodes, so nothing is shared.
void CompareWithHeldValue(benchmark::State &state)
{
    const QByteArray bytes = approvalsReply(int(state.range(0)));
    const ApprovalsPayload held = *APIClient::decodeEnvelope<ApprovalsPayload>(bytes);
    const ApprovalsPayload fresh = *APIClient::decodeEnvelope<ApprovalsPayload>(bytes);
    const AllocCount allocs(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(held == fresh);
}

void WriteSnapshot(benchmark::State &state)
{
    const QByteArray bytes = approvalsReply(int(state.range(0)));
    QTemporaryDir dir;
    const SnapshotCache cache(dir.path());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const AllocCount allocs(state);
    for (auto _ : state)
        cache.write(QStringLiteral("c1"), QStringLiteral("approvals"), bytes, QStringLiteral("\"v1\""), now);
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// Refreshes the approvals store of a session over loopback; the first read,
// before the timed loop, fills the store and its snapshot. `hold`, when
// given, reports the longest time the UI thread was held in any one refresh.
void refreshStore(benchmark::State &state, const TestHttpServer::Handler &answer, UIHold *hold = nullptr)
{
    ServerThread server(answer);
    if (server.url().isEmpty()) {
        state.SkipWithError("no local port");
        return;
    }
    QTemporaryDir dir;
    APIClient client(server.url(), [] { return QStringLiteral("d1.bench.device.x"); });
    const DashStores stores({&client, SnapshotCache(dir.path()), QStringLiteral("c1"), nullptr});
    ApprovalsStore &store = *stores.approvals;
    int decodes = 0;
    int changes = 0;
    store.setOverlay([&](ApprovalsPayload &) { ++decodes; }); // runs on every decoded answer
    QObject::connect(&store, &ResourceStoreBase::valueChanged, [&] { ++changes; });
    if (!awaitTask(store.refresh()) || !store.value()) {
        state.SkipWithError("the first read failed");
        return;
    }
    decodes = changes = 0;

    double longest = 0;
    double longestCpu = 0;
    {
        const AllocCount allocs(state);
        for (auto _ : state) {
            if (hold)
                hold->reset();
            // No awaitTask here: its timer would add to the counts.
            auto task = store.refresh();
            while (!task.isReady())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (hold) {
                longest = std::max(longest, hold->longestMs());
                longestCpu = std::max(longestCpu, hold->longestCpuMs());
            }
            // The snapshot is written on the writer thread: counted in the
            // refresh's time (not in the UI hold), and never left to pile up.
            SnapshotCache::written().waitForFinished();
        }
    }
    if (hold) {
        state.counters["ui_hold_ms"] = longest;
        state.counters["ui_hold_cpu_ms"] = longestCpu;
    }
    if (store.lastError())
        state.SkipWithError("a refresh failed");
    state.counters["decodes"] = benchmark::Counter(decodes, benchmark::Counter::kAvgIterations);
    state.counters["changes"] = benchmark::Counter(changes, benchmark::Counter::kAvgIterations);
}

void RefreshNotModified(benchmark::State &state)
{
    const QByteArray bytes = approvalsReply(int(state.range(0)));
    refreshStore(state, [bytes](const TestHttpServer::Request &request) {
        if (request.hasHeader("If-None-Match"))
            return TestHttpServer::Response::json(304, {});
        return TestHttpServer::Response::json(200, bytes).header("ETag", "\"v1\"");
    });
}

// Every answer differs from the one before it, so each one is decoded,
// compared to the end, kept, written as a snapshot and signalled.
void RefreshFresh(benchmark::State &state)
{
    const QByteArray replies[] = {approvalsReply(int(state.range(0)), 1), approvalsReply(int(state.range(0)), 2)};
    auto served = std::make_shared<int>(0);
    refreshStore(state, [replies, served](const TestHttpServer::Request &) {
        const int n = (*served)++;
        return TestHttpServer::Response::json(200, replies[n % 2]).header("ETag", "\"v" + QByteArray::number(n) + '"');
    });
}

// A changed answer of N drafts, as RefreshFresh, with the longest time the UI
// thread was held in any one refresh as "ui_hold_ms" on the wall clock and as
// "ui_hold_cpu_ms" in the thread's CPU time (goal: 8 ms at 1,000).
void UIHoldChangedApprovals(benchmark::State &state)
{
    const QByteArray replies[] = {richApprovalsReply(int(state.range(0))), richApprovalsReply(int(state.range(0)) - 1)};
    auto served = std::make_shared<int>(0);
    UIHold hold;
    refreshStore(
        state,
        [replies, served](const TestHttpServer::Request &) {
            const int n = (*served)++;
            return TestHttpServer::Response::json(200, replies[n % 2])
                .header("ETag", "\"v" + QByteArray::number(n) + '"');
        },
        &hold);
}

} // namespace

BENCHMARK(DecodeFreshApprovals)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CompareWithHeldValue)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteSnapshot)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefreshNotModified)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefreshFresh)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(UIHoldChangedApprovals)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
