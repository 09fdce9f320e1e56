// What a resource store spends on one answer, apart from the network: a
// fresh approvals reply is decoded, compared with the held value and written
// to the snapshot cache; a 304 reply costs none of these (see the store tests).
#include "APIClient.h"
#include "ApprovalsPayload.h"
#include "SnapshotCache.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray approvalsReply(int count)
{
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        if (i)
            items += ',';
        items += QStringLiteral(R"({"id":"d-%1","type":"gmail_send","status":"pending",)"
                                R"("created":"2025-03-04T09:12:44.120Z","summary":"Reply to Dana about item %1",)"
                                R"("args":{"to":["dana@example.org"],"subject":"Re: deposit %1","body":"Hi Dana.","priority":2},)"
                                R"("kind":"reply","failed":false,"from":"me@example.com","goal":"g-wedding",)"
                                R"("display":{"facts":[{"label":"To","value":"Dana"}],"total":125,"why":"Dana asked twice."}})")
                     .arg(i)
                     .toUtf8();
    }
    return R"({"ok":true,"data":{"count":)" + QByteArray::number(count) + R"(,"items":[)" + items + "]}}";
}

void DecodeFreshApprovals(benchmark::State &state)
{
    const QByteArray bytes = approvalsReply(int(state.range(0)));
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
    for (auto _ : state)
        benchmark::DoNotOptimize(held == fresh);
}

void WriteSnapshot(benchmark::State &state)
{
    const QByteArray bytes = approvalsReply(int(state.range(0)));
    QTemporaryDir dir;
    const SnapshotCache cache(dir.path());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (auto _ : state)
        cache.write(QStringLiteral("c1"), QStringLiteral("approvals"), bytes, QStringLiteral("\"v1\""), now);
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

} // namespace

BENCHMARK(DecodeFreshApprovals)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CompareWithHeldValue)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteSnapshot)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
