// Reading an approvals reply: QJsonDocument alone, the same parse into
// JSONValue, and the whole read the client does (parse, envelope, lenient
// decode of every approval and display block).
#include "base/Envelope.h"
#include "decisions/ApprovalsPayload.h"

#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

QByteArray approvalsReply(int count)
{
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        if (i)
            items += ',';
        items
            += QStringLiteral(
                   R"({"id":"d-%1","type":"gmail_send","status":"pending",)"
                   R"("created":"2025-03-04T09:12:44.120Z","summary":"Reply to Dana about item %1",)"
                   R"("args":{"to":["dana@example.org"],"subject":"Re: deposit %1","body":"Hi Dana,\n\nThe deposit went out.\n","priority":2},)"
                   R"("kind":"reply","failed":false,"from":"me@example.com","goal":"g-wedding",)"
                   R"("display":{"facts":[{"label":"To","value":"Dana"},{"label":"When","when":true,"start":"2025-03-06T15:00:00-08:00","end":"2025-03-06T16:00:00-08:00"}],)"
                   R"("total":125,"steps":["Send","Archive"],"why":"Dana asked twice.","held":{"by":"reviewer","text":"Amount"}}})")
                   .arg(i)
                   .toUtf8();
    }
    return R"({"ok":true,"data":{"count":)" + QByteArray::number(count) + R"(,"items":[)" + items + "]}}";
}

void QJsonDocumentOnly(benchmark::State &state)
{
    const QByteArray bytes = approvalsReply(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void ParseToJSONValue(benchmark::State &state)
{
    const QByteArray bytes = approvalsReply(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(JSONValue::fromJson(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void ParseAndDecodeApprovals(benchmark::State &state)
{
    const QByteArray bytes = approvalsReply(int(state.range(0)));
    for (auto _ : state) {
        auto envelope = Envelope<ApprovalsPayload>::fromJson(bytes);
        if (!envelope || envelope->data->items.size() != state.range(0))
            state.SkipWithError("the reply did not decode");
        benchmark::DoNotOptimize(envelope);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

} // namespace

BENCHMARK(QJsonDocumentOnly)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseToJSONValue)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseAndDecodeApprovals)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
