/*
 * Gives each conversation row a stable key, drops this client's echoes, trims to the newest rows
 * and hands the result to the keyed base list. The view then reads rows through roles, and passes
 * a row key and a file key back to replyFile() to get the attachment behind them.
 */
#include "conversation/ThreadListModel.h"

#include "base/FriendlyText.h"
#include "conversation/ThreadFile.h"

QHash<int, QByteArray> ThreadListModel::roleNames() const
{
    return {
        {RowKeyRole, "rowKey"},
        {FromPersonRole, "fromPerson"},
        {FromHelperRole, "fromHelper"},
        {TextRole, "text"},
        {WhoRole, "who"},
        {KindRole, "kind"},
        {DraftIdRole, "draftId"},
        {ChoicesRole, "choices"},
        {TimeRole, "time"},
        {RawTextRole, "rawText"},
        {FilesRole, "files"},
        {CidRole, "cid"},
    };
}

void ThreadListModel::update(const QList<ThreadRow> &rows, const QString &client, qsizetype keepLast)
{
    QList<KeyedThreadRow> keyed;
    keyed.reserve(rows.size());
    QHash<QString, int> seen;
    for (const ThreadRow &row : rows) {
        // Echoes are skipped before keys are given out, so they use up no turn number.
        if (FriendlyText::hasTag(row.text, client))
            continue;
        // The prefixes keep the three sorts of key from meeting. Client id and instant also carry
        // the direction, so "c:x:in" and "c:x:out" stay separate rows.
        QString key;
        if (!row.rid.isEmpty())
            key = QStringLiteral("r:") + row.rid;
        else if (!row.cid.isEmpty())
            key = QStringLiteral("c:") + row.cid + u':' + row.dir;
        else
            key = QStringLiteral("t:") + row.ts + u':' + row.dir;
        // Rows that share a name are told apart by their turn among them.
        const int turn = seen[key]++;
        // The first row keeps the plain key, so three equal ones become k, k#1 and k#2.
        if (turn > 0)
            key += u'#' + QString::number(turn);
        keyed.append({key, row});
    }
    // Trimming follows the naming: if it came first, losing an older twin would rename k#1 to k.
    // With 5 rows and keepLast 3, the first 2 go.
    if (keepLast > 0 && keyed.size() > keepLast)
        keyed.remove(0, keyed.size() - keepLast);
    apply(std::move(keyed));
}

std::optional<ThreadAttachment> ThreadListModel::replyFile(const QString &rowKey, const QString &fileKey) const
{
    const int at = indexOf(rowKey);
    if (at < 0 || rows().at(at).row.dir == QLatin1String("in"))
        return std::nullopt;
    const QList<ThreadAttachment> &files = rows().at(at).row.attachments;
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Must use the same index as FilesRole below, since the key of a file without an id
        // contains its position.
        if (files.at(i).listID(i) == fileKey)
            return files.at(i);
    }
    return std::nullopt;
}

QVariant ThreadListModel::roleData(const KeyedThreadRow &keyed, int role) const
{
    const ThreadRow &row = keyed.row;
    switch (role) {
    case RowKeyRole:
        return keyed.key;
    case FromPersonRole:
        return row.dir == QLatin1String("in");
    case FromHelperRole:
        return row.src == QLatin1String("helper");
    case TextRole:
        return row.displayText();
    case WhoRole:
        return row.who;
    case KindRole:
        return row.kind;
    case DraftIdRole:
        return row.pid;
    case ChoicesRole:
        return row.choices;
    case TimeRole:
        return row.ts;
    // The text alone, while TextRole adds the line of attachment names.
    case RawTextRole:
        return row.text;
    case FilesRole: {
        QList<ThreadFile> files;
        for (qsizetype i = 0; i < row.attachments.size(); ++i)
            files.append(ThreadFile::of(row.attachments.at(i), i));
        return QVariant::fromValue(files);
    }
    case CidRole:
        return row.cid;
    }
    return {};
}
