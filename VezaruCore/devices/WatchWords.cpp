#include "devices/WatchWords.h"
#include "base/ClientClock.h"
#include "base/FriendlyText.h"
#include "conversation/ThreadRow.h"

namespace WatchWords {

namespace {
Line lineFor(const ThreadRow &row, int limit, const ClientClock &clock)
{
    Line line;
    line.fromClient = row.dir == u"in";
    line.ts = row.ts;
    if (line.fromClient) {
        // The person's own words are shown as typed, marks and all.
        line.text = row.displayText();
        if (!line.text.isEmpty()) {
            ChatRun run;
            run.text = line.text;
            line.display.runs.append(run);
        }
    } else {
        // The assistant's file note only stands in for a reply with no words.
        const QString raw = row.text.trimmed().isEmpty() ? row.displayText() : row.text;
        line.text = FriendlyText::dashes(FriendlyText::times(raw, clock));
        line.display = ChatMarkdown::attributed(line.text);
    }
    std::tie(line.display, line.clipped) = ChatMarkdown::truncated(line.display, limit);
    line.spoken = line.display.plain();
    return line;
}
} // namespace

QList<Line> lines(const QList<ThreadRow> &rows, const QString &tag, int count, const ClientClock &clock)
{
    if (count <= 0)
        return {};
    QList<const ThreadRow *> kept;
    for (const ThreadRow &row : rows) {
        if (!FriendlyText::hasTag(row.text, tag))
            kept.append(&row);
    }
    if (kept.size() > count)
        kept.remove(0, kept.size() - count);

    QList<Line> out;
    out.reserve(kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i)
        out.append(lineFor(*kept[i], i == kept.size() - 1 ? lastLineLimit : lineLimit, clock));
    return out;
}

size_t qHash(const Line &line, size_t seed)
{
    // Equal lines have equal plain displays, so the plain text stands for the display.
    return qHashMulti(seed, line.text, line.display.plain(), line.spoken, line.clipped, line.fromClient, line.ts);
}

} // namespace WatchWords
