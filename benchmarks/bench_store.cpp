// What a resource store spends on one answer. A fresh approvals reply is
// decoded, compared with the held value and written to the snapshot cache,
// each measured alone; then whole refreshes of the real approvals store over
// loopback, fresh and answered 304 (which must cost no decode, no snapshot
// and no change signal). Every benchmark reports its heap allocations per
// iteration as "allocs".
#include "APIClient.h"
#include "ApprovalsPayload.h"
#include "DashStores.h"
#include "SnapshotCache.h"
#include "TaskWait.h"
#include "TestHttpServer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <memory>
#include <new>

// Allocation counting. Qt's containers take their blocks with malloc, not
// operator new, so the count is taken at malloc (glibc lets a program replace
// it) and operator new is routed there.
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *block, size_t size);
void __libc_free(void *block);
}

namespace {
std::atomic<long long> heapCalls{0};
thread_local bool uncounted = false; // set in the local server's thread

void countCall()
{
    if (!uncounted)
        heapCalls.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

extern "C" void *malloc(size_t size) noexcept
{
    countCall();
    return __libc_malloc(size);
}
extern "C" void *calloc(size_t count, size_t size) noexcept
{
    countCall();
    return __libc_calloc(count, size);
}
extern "C" void *realloc(void *block, size_t size) noexcept
{
    countCall();
    return __libc_realloc(block, size);
}
extern "C" void free(void *block) noexcept
{
    __libc_free(block);
}

void *operator new(std::size_t size)
{
    if (void *block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void operator delete(void *block) noexcept
{
    std::free(block);
}
void operator delete(void *block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

// Reports the allocations made on counted threads since construction.
class AllocCount
{
public:
    explicit AllocCount(benchmark::State &state) : m_state(state), m_start(heapCalls.load()) {}
    ~AllocCount()
    {
        m_state.counters["allocs"] =
            benchmark::Counter(double(heapCalls.load() - m_start), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State &m_state;
    const long long m_start;
};

// An approvals reply; `revision` changes the last item's summary only, so two
// revisions compare equal up to the very end.
QByteArray approvalsReply(int count, int revision = 0)
{
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        if (i)
            items += ',';
        const QString summary = i == count - 1 ? QStringLiteral("Reply to Dana about item %1 (%2)").arg(i).arg(revision)
                                               : QStringLiteral("Reply to Dana about item %1").arg(i);
        items += QStringLiteral(R"({"id":"d-%1","type":"gmail_send","status":"pending",)"
                                R"("created":"2025-03-04T09:12:44.120Z","summary":"%2",)"
                                R"("args":{"to":["dana@example.org"],"subject":"Re: deposit %1","body":"Hi Dana.","priority":2},)"
                                R"("kind":"reply","failed":false,"from":"me@example.com","goal":"g-wedding",)"
                                R"("display":{"facts":[{"label":"To","value":"Dana"}],"total":125,"why":"Dana asked twice."}})")
                     .arg(i)
                     .arg(summary)
                     .toUtf8();
    }
    return R"({"ok":true,"data":{"count":)" + QByteArray::number(count) + R"(,"items":[)" + items + "]}}";
}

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

// The local server in a thread of its own whose allocations are not counted,
// so the counts are the client's (its network thread included).
class ServerThread
{
public:
    explicit ServerThread(TestHttpServer::Handler answer)
    {
        m_thread.reset(QThread::create([this, answer = std::move(answer)] {
            uncounted = true;
            TestHttpServer server;
            if (!server.listen()) {
                m_ready.set_value(QUrl());
                return;
            }
            server.setFallback(answer);
            m_ready.set_value(server.baseUrl());
            QEventLoop loop;
            loop.exec(); // until quit()
        }));
        m_thread->start();
        m_url = m_ready.get_future().get();
    }
    ~ServerThread()
    {
        m_thread->quit();
        m_thread->wait();
    }
    QUrl url() const { return m_url; }

private:
    std::promise<QUrl> m_ready;
    std::unique_ptr<QThread> m_thread;
    QUrl m_url;
};

// Refreshes the approvals store of a session over loopback; the first read,
// before the timed loop, fills the store and its snapshot.
void refreshStore(benchmark::State &state, const TestHttpServer::Handler &answer)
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

    {
        const AllocCount allocs(state);
        for (auto _ : state) {
            // No awaitTask here: its timer would add to the counts.
            auto task = store.refresh();
            while (!task.isReady())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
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

} // namespace

BENCHMARK(DecodeFreshApprovals)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CompareWithHeldValue)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteSnapshot)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefreshNotModified)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefreshFresh)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
