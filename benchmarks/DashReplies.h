/*
 * Builds JSON replies as text: a loop fills one raw-string template per item with `QString::arg`,
 * and the joined items are wrapped in an `ok`/`data` envelope. The comma goes in before every item
 * but the first, so a count of 0 gives an empty, still valid array. Nothing is random or read from
 * the clock, so equal arguments give equal bytes. Values are inserted without JSON escaping, so
 * text added to a template must already be escaped.
 */
#pragma once
// Generated dash replies of any size for the benchmarks.
#include <QByteArray>
#include <QString>

// An approvals reply; `revision` changes the last item's summary only, so two
// revisions compare equal up to the very end.
inline QByteArray approvalsReply(int count, int revision = 0)
{
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        if (i)
            items += ',';
        // With `count` 3 and `revision` 1 the summaries end in "item 0", "item 1" and "item 2
        // (1)". The last one carries the suffix for revision 0 too.
        const QString summary = i == count - 1 ? QStringLiteral("Reply to Dana about item %1 (%2)").arg(i).arg(revision)
                                               : QStringLiteral("Reply to Dana about item %1").arg(i);
        // One `arg(i)` fills both `%1` places, the id and the subject. The summary goes in last,
        // so nothing in it can be taken for a place marker.
        items += QStringLiteral(
                     R"({"id":"d-%1","type":"gmail_send","status":"pending",)"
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

// A goals reply with `count` active goals of three steps each.
inline QByteArray goalsReply(int count)
{
    QByteArray goals;
    for (int i = 0; i < count; ++i) {
        if (i)
            goals += ',';
        // A single `arg` fills every `%1`, so goal 2 is `g-2` with tasks `t-2-1` to `t-2-3`. The
        // dash after the marker is needed: `%11` would be read as marker eleven. The fixed
        // progress agrees with the one task of three that is done.
        goals
            += QStringLiteral(
                   R"({"id":"g-%1","rev":3,"goal":{"title":"Goal number %1","shortName":"Goal %1",)"
                   R"("dueDate":"2025-09-20","state":"active","kind":"project"},"tasks":[)"
                   R"({"id":"t-%1-1","title":"Book the venue","day":"2025-03-01","status":"done","doneAt":"2025-03-01T18:20:00Z"},)"
                   R"({"id":"t-%1-2","title":"Pay the deposit","day":"2025-03-05","estimate":30},)"
                   R"({"id":"t-%1-3","title":"Send the invitations","day":"2025-03-09"}],)"
                   R"("progress":{"done":1,"total":3,"measure":"steps","state":"open","fraction":0.33}})")
                   .arg(i)
                   .toUtf8();
    }
    return R"({"ok":true,"data":{"goals":[)" + goals + "]}}";
}

// A conversation reply of `rows` messages, alternating the person and the assistant.
inline QByteArray threadReply(int rows)
{
    QByteArray items;
    for (int i = 0; i < rows; ++i) {
        if (i)
            items += ',';
        const bool in = i % 2 == 0;
        // Rows are one minute apart from 09:00, padded to two digits: row 75 is at 10:15. Row 899
        // is at 23:59, so up to 900 rows fit in the day.
        items
            += QStringLiteral(
                   R"({"ts":"2025-03-04T%1:%2:00Z","dir":"%3","src":"%4","text":"Message %5 about the plans for the week ahead.","cid":"c-%5"})")
                   .arg(9 + i / 60, 2, 10, QLatin1Char('0'))
                   .arg(i % 60, 2, 10, QLatin1Char('0'))
                   .arg(in ? QStringLiteral("in") : QStringLiteral("out"))
                   .arg(in ? QStringLiteral("app") : QStringLiteral("assistant"))
                   .arg(i)
                   .toUtf8();
    }
    return R"({"ok":true,"data":{"items":[)" + items + R"(],"total":)" + QByteArray::number(rows) + "}}";
}

// An approvals reply with a fuller display block (about 590 bytes a draft),
// the one the parse benchmarks and the comparison with Node read.
inline QByteArray richApprovalsReply(int count)
{
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        if (i)
            items += ',';
        // In a raw string `\n` stays a backslash and an n, which is the JSON escape; a real line
        // break inside a JSON string would not parse.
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
