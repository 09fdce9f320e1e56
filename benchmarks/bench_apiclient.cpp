// Costs of the service client's hot paths: a conditional fetch over loopback
// (fresh and not modified), and the judging of answers.
#include "TaskWait.h"
#include "TestHttpServer.h"
#include "net/APIClient.h"

#include <benchmark/benchmark.h>

namespace {
// Server, route and client are set up before the loop, so the timing holds only the fetches, all
// made through the one client.
void fetchOverLoopback(benchmark::State &state, const TestHttpServer::Response &answer, const QString &etag)
{
    TestHttpServer server;
    if (!server.listen()) {
        state.SkipWithError("no local port");
        return;
    }
    server.route("/api/dash/approvals", answer);
    APIClient client(server.baseUrl(), [] { return QStringLiteral("d1.bench.device.x"); });
    for (auto _ : state) {
        auto result = awaitTask(client.fetch(QStringLiteral("approvals"), etag));
        // After `SkipWithError` the loop has to be left by hand. The return also skips the counter
        // below.
        if (!result.ok()) {
            state.SkipWithError("fetch failed");
            return;
        }
        benchmark::DoNotOptimize(result);
    }
    // A plain counter: the total for the run, not divided by the iterations.
    state.counters["connections"] = server.connectionCount();
}

void BM_FetchFresh(benchmark::State &state)
{
    // The argument sizes the payload alone; the wrapping adds 21 bytes, so 1024 gives a body of
    // 1045, and the byte rate counts the whole body.
    const QByteArray body = R"({"ok":true,"data":")" + QByteArray(state.range(0), 'x') + R"("})";
    fetchOverLoopback(state, TestHttpServer::Response::json(200, body).header("ETag", "\"v2\""), QString());
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_FetchFresh)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

void BM_FetchNotModified(benchmark::State &state)
{
    fetchOverLoopback(state, TestHttpServer::Response::json(304, ""), QStringLiteral("\"v1\""));
}
BENCHMARK(BM_FetchNotModified)->Unit(benchmark::kMicrosecond);

// Each iteration runs both checks on the same body but counts its bytes once, so the rate reported
// is that of the pair together.
void BM_JudgeSuccessBody(benchmark::State &state)
{
    const QByteArray body = R"({"ok":true,"data":")" + QByteArray(state.range(0), 'x') + R"("})";
    for (auto _ : state) {
        benchmark::DoNotOptimize(APIError::forStatus(200, body));
        benchmark::DoNotOptimize(APIError::refusal(body));
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_JudgeSuccessBody)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// The body and the path are built outside the loop, which leaves the making of the key as the
// timed work.
void BM_WriteKey(benchmark::State &state)
{
    const JSONValue::Object body{{"goalId", "g-abcdefabcdef"}, {"taskId", "t0123456789"}, {"done", true}};
    const QString path = QStringLiteral("/api/dash/goal-task-set");
    for (auto _ : state)
        benchmark::DoNotOptimize(APIClient::writeKey(path, body));
}
BENCHMARK(BM_WriteKey);
} // namespace
