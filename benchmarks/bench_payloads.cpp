// Reading dash replies: QJsonDocument alone; the earlier read (QJsonDocument,
// then a JSONValue copy, then the lenient decode) kept as a baseline; and the
// whole read the client does now (parse, envelope, lenient decode) for the
// approvals, goals and thread replies at 100, 1,000 and 10,000 items.
// benchmarks/json-vs-node compares the Decode* figures with Node's JSON.parse.
#include "DashReplies.h"
#include "base/Envelope.h"
#include "conversation/ThreadPayload.h"
#include "decisions/ApprovalsPayload.h"
#include "goals/GoalsPayload.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

void QJsonDocumentOnly(benchmark::State &state)
{
    const QByteArray bytes = richApprovalsReply(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void ParseToJSONValue(benchmark::State &state)
{
    const QByteArray bytes = richApprovalsReply(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(JSONValue::fromJson(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// The read as it was before the client had its own reader.
void EarlierDecodeApprovals(benchmark::State &state)
{
    const QByteArray bytes = richApprovalsReply(int(state.range(0)));
    for (auto _ : state) {
        const JSONValue json = JSONValue::fromQJson(QJsonDocument::fromJson(bytes).object());
        auto envelope = Envelope<ApprovalsPayload>::decode(json);
        if (!envelope || envelope->data->items.size() != state.range(0))
            state.SkipWithError("the reply did not decode");
        benchmark::DoNotOptimize(envelope);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// As the store does (and as Node's side keeps its last parse), the value read
// before stays until the new one replaces it.
template <typename T> void decodeReply(benchmark::State &state, const QByteArray &bytes, auto size)
{
    std::optional<decltype(Envelope<T>::fromJson(bytes))> kept;
    for (auto _ : state) {
        kept = Envelope<T>::fromJson(bytes);
        if (!*kept || !(*kept)->data || size(*(*kept)->data) != state.range(0))
            state.SkipWithError("the reply did not decode");
        benchmark::DoNotOptimize(kept);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["bytes"] = double(bytes.size());
}

void DecodeApprovals(benchmark::State &state)
{
    decodeReply<ApprovalsPayload>(state, richApprovalsReply(int(state.range(0))),
                                  [](const ApprovalsPayload &p) { return p.items.size(); });
}

void DecodeGoals(benchmark::State &state)
{
    decodeReply<GoalsPayload>(state, goalsReply(int(state.range(0))),
                              [](const GoalsPayload &p) { return p.goals.size(); });
}

void DecodeThread(benchmark::State &state)
{
    decodeReply<ThreadPayload>(state, threadReply(int(state.range(0))),
                               [](const ThreadPayload &p) { return p.items.size(); });
}

} // namespace

BENCHMARK(QJsonDocumentOnly)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseToJSONValue)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(EarlierDecodeApprovals)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeApprovals)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeGoals)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeThread)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
