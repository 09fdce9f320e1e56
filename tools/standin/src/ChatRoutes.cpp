// The conversation: messages in (text, or text with up to four files), a
// running turn that answers after a few polls of the thread, "stop", reply
// choices and reply files. The thread reads themselves are in DashRoutes; this
// file edits the payloads they serve and counts their polls.
#include "Routes.h"
#include "StandinServer.h"

#include "net/FileID.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QUrlQuery>

#include <memory>
#include <optional>

namespace {

using Access = StandinServer::Access;

// Thread reads a running turn waits for before its answer lands.
constexpr int kPollsBeforeReply = 2;
// The refusal text in capture() spells out the 4, so change both together.
constexpr int kMaxFiles = 4;
// In UTF-16 units, measured on the trimmed text.
constexpr int kMaxText = 4000;

// Each report attachment serves these same bytes under an id of its own.
const QByteArray kReportBytes = QByteArrayLiteral("%PDF-1.4\n% stand-in report\n1 0 obj << >> endobj\n%%EOF\n");

// A default-made Turn means idle. Ending a turn assigns Turn{}, which clears the flag, the poll
// count and the waiting reply together.
struct Turn
{
    bool running = false;
    int polls = 0;
    QJsonObject reply; // the row that lands when the turn ends
};

// Shared by the capture route, which starts and stops turns, and the poll listener, which finishes
// them.
struct ChatState
{
    QHash<QString, Turn> turns; // "" is the main conversation, else a goal id
    int serial = 0;

    QString newFileId(const QByteArray &seed)
    {
        // The serial makes ids differ even for equal content: the seed "abc" is hashed as "abc1"
        // the first time and "abc2" the next. An id therefore cannot be used to spot duplicate
        // files.
        const QByteArray digest
            = QCryptographicHash::hash(QByteArray(seed + QByteArray::number(++serial)), QCryptographicHash::Md5);
        return QString::fromLatin1(digest.toHex()); // 32 of 0-9a-f
    }
};

QString nowText(StandinServer &server)
{
    // Takes the state's clock rather than the system's, so rows agree with the rest of the served
    // data.
    return server.state().now().toUTC().toString(Qt::ISODateWithMs);
}

// One conversation as stored; none when the goal has no thread.
std::optional<QJsonObject> threadOf(StandinServer &server, const QString &goal)
{
    // The result is a copy. Edits to it are lost unless they go back through store().
    if (goal.isEmpty())
        return server.state().payload(QStringLiteral("thread"));
    const QJsonValue thread = server.state().payload(QStringLiteral("goal-threads")).value(goal);
    // An unknown goal reads as an undefined value and ends here, which capture() turns into a 404.
    if (!thread.isObject())
        return std::nullopt;
    return thread.toObject();
}

void store(StandinServer &server, const QString &goal, const QJsonObject &thread)
{
    if (goal.isEmpty()) {
        // payload() returns a reference, so this assignment replaces the whole main conversation.
        server.state().payload(QStringLiteral("thread")) = thread;
        return;
    }
    QJsonObject &threads = server.state().payload(QStringLiteral("goal-threads"));
    threads.insert(goal, thread);
}

void appendRows(StandinServer &server, const QString &goal, const QList<QJsonObject> &rows,
                std::optional<QJsonObject> turn)
{
    // Rows for a goal without a thread are dropped, so no thread is created by accident.
    const std::optional<QJsonObject> found = threadOf(server, goal);
    if (!found)
        return;
    QJsonObject thread = *found;
    QJsonArray items = thread.value(QLatin1String("items")).toArray();
    for (const QJsonObject &row : rows)
        items.append(row);
    thread.insert(QStringLiteral("items"), items);
    // Raised by the number of new rows instead of set to the list's length, which keeps a total
    // that differs from the rows held.
    thread.insert(QStringLiteral("total"), thread.value(QLatin1String("total")).toInt() + int(rows.size()));
    // Passing no turn removes the key, so the thread stops showing one as running. A caller that
    // means to keep a turn going has to pass it again.
    if (turn)
        thread.insert(QStringLiteral("turn"), *turn);
    else
        thread.remove(QStringLiteral("turn"));
    store(server, goal, thread);
}

// Who answers in a goal thread: the helper who spoke there last.
QString helperName(StandinServer &server, const QString &goal)
{
    const std::optional<QJsonObject> thread = threadOf(server, goal);
    const QJsonArray items = thread ? thread->value(QLatin1String("items")).toArray() : QJsonArray();
    // Walks backwards, so the first match is the latest helper row. A thread without one falls
    // through to "Helper".
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        const QJsonObject row = items.at(i).toObject();
        if (row.value(QLatin1String("src")).toString() == u"helper")
            return row.value(QLatin1String("who")).toString();
    }
    return QStringLiteral("Helper");
}

// Builds the answer when the message arrives, not when it lands. The row has no "ts" yet; the
// caller adds it on appending. A report file is kept at once, so its id already resolves when the
// row appears.
QJsonObject replyRow(StandinServer &server, ChatState &chat, const QString &goal, const QString &text,
                     const QStringList &fileNames)
{
    QString words;
    if (!fileNames.isEmpty())
        words = QStringLiteral("I have your %1: %2.")
                    .arg(fileNames.size() == 1 ? QStringLiteral("file")
                                               : QStringLiteral("%1 files").arg(fileNames.size()),
                         fileNames.join(QStringLiteral(", ")));
    else
        words = QStringLiteral("On it: %1").arg(text);
    QJsonObject row{{QStringLiteral("dir"), QStringLiteral("out")}};
    // Matches anywhere and in any case, so "Reporting" attaches the file too.
    if (text.contains(QLatin1String("report"), Qt::CaseInsensitive)) {
        const QString id = chat.newFileId(text.toUtf8());
        server.state().keepFile(id, kReportBytes);
        row.insert(QStringLiteral("att"),
                   QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("report.pdf")},
                                          {QStringLiteral("kind"), QStringLiteral("pdf")},
                                          {QStringLiteral("id"), id},
                                          {QStringLiteral("size"), kReportBytes.size()}}});
        words += QStringLiteral(" The report is attached.");
    }
    // Offered at the end of the text in the main conversation, as the row's
    // own list in a goal's.
    if (text.endsWith(u'?') && goal.isEmpty())
        words += QStringLiteral("\n\n[[choices:Yes|No|Later]]");
    else if (text.endsWith(u'?'))
        row.insert(QStringLiteral("choices"),
                   QJsonArray{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Later")});
    // Set only now, because the steps above may still add to the words.
    row.insert(QStringLiteral("text"), words);
    if (goal.isEmpty()) {
        row.insert(QStringLiteral("src"), QStringLiteral("assistant"));
        row.insert(QStringLiteral("who"), server.state().account().assistantName);
    } else {
        row.insert(QStringLiteral("src"), QStringLiteral("helper"));
        row.insert(QStringLiteral("who"), helperName(server, goal));
    }
    return row;
}

// The checks on goal, length and file count come before anything is stored. A message that passes
// is appended right away, while its answer waits in the Turn until notePoll() lands it.
StandinReply capture(StandinServer &server, ChatState &chat, const StandinRequest &request)
{
    bool ok = false;
    const QJsonObject body = request.jsonBody(&ok);
    if (!ok || !body.value(QLatin1String("text")).isString())
        return StandinReply::error(400, QStringLiteral("bad-request"),
                                   QStringLiteral("That message could not be read."));
    // Trimming first means that blanks alone count as empty and " stop " still stops.
    const QString text = body.value(QLatin1String("text")).toString().trimmed();
    const QString goal = body.value(QLatin1String("goal")).toString();
    const QString cid = body.value(QLatin1String("cid")).toString();
    const QJsonArray files = body.value(QLatin1String("attachments")).toArray();

    // Has to come before the turn lookup below, which would make an entry for whatever goal it is
    // given.
    if (!goal.isEmpty() && !threadOf(server, goal))
        return StandinReply::error(404, QString(), QStringLiteral("Nothing here."));
    if (text.size() > kMaxText)
        return StandinReply::error(400, QStringLiteral("too-long"), QStringLiteral("That message is too long."));
    if (files.size() > kMaxFiles)
        return StandinReply::error(400, QStringLiteral("attach-count"),
                                   QStringLiteral("You can send up to 4 files at a time."));
    if (!files.isEmpty() && !goal.isEmpty())
        return StandinReply::error(400, QStringLiteral("attach-off"),
                                   QStringLiteral("Sending files is not switched on for your account yet."));
    // Empty text is fine as long as a file comes with it.
    if (text.isEmpty() && files.isEmpty())
        return StandinReply::error(400, QStringLiteral("bad-text"), QStringLiteral("Say something first."));

    QJsonArray attached;
    QStringList names;
    for (const QJsonValue &value : files) {
        const QJsonObject file = value.toObject();
        // Without the abort option Qt skips invalid characters and would hand back a damaged file
        // as if it were whole.
        const auto data = QByteArray::fromBase64Encoding(file.value(QLatin1String("data")).toString().toLatin1(),
                                                         QByteArray::AbortOnBase64DecodingErrors);
        const QString name = file.value(QLatin1String("name")).toString();
        if (!data || data.decoded.isEmpty() || name.isEmpty())
            return StandinReply::error(400, QStringLiteral("attach-bad"),
                                       QStringLiteral("One of those files did not arrive whole. Try again."));
        // The first 64 bytes are enough of a seed, since the serial in newFileId() keeps the ids
        // apart.
        const QString id = chat.newFileId(data.decoded.left(64));
        server.state().keepFile(id, data.decoded);
        names.append(name);
        attached.append(QJsonObject{{QStringLiteral("name"), name},
                                    {QStringLiteral("kind"), QStringLiteral("file")},
                                    {QStringLiteral("id"), id},
                                    {QStringLiteral("size"), data.decoded.size()}});
    }

    // Read once, so the message, the start of its turn and a "stop" answer carry the same time.
    const QString at = nowText(server);
    QJsonObject in{{QStringLiteral("ts"), at},
                   {QStringLiteral("dir"), QStringLiteral("in")},
                   {QStringLiteral("src"), QStringLiteral("mac")},
                   {QStringLiteral("who"), server.state().account().first},
                   {QStringLiteral("text"), text}};
    if (!cid.isEmpty())
        in.insert(QStringLiteral("cid"), cid);
    if (!attached.isEmpty())
        in.insert(QStringLiteral("att"), attached);

    // Creates an idle entry on first use. The reference stays good only while nothing else is
    // inserted into the hash, so do not add turns between here and the end of the function.
    Turn &turn = chat.turns[goal];
    // The whole text must be the word, in any case: "Stop" ends the turn, while "stop it" starts
    // an ordinary one.
    if (text.compare(QLatin1String("stop"), Qt::CaseInsensitive) == 0) {
        // Called with empty text just for the direction, source and name; the words are replaced
        // below.
        QJsonObject answer = replyRow(server, chat, goal, QString(), {});
        answer.insert(QStringLiteral("ts"), at);
        answer.insert(QStringLiteral("text"),
                      turn.running ? QStringLiteral("Stopped. Tell me when to pick it up again.")
                                   : QStringLiteral("Nothing is running right now."));
        // Comes after the answer has read turn.running. Clearing the turn also discards its
        // waiting reply, so later polls cannot land it.
        turn = Turn{};
        appendRows(server, goal, {in, answer}, std::nullopt);
        return StandinReply::json(QJsonObject{{QStringLiteral("ok"), true}});
    }
    // A message while a turn runs waits behind it; the answer covers the newest.
    const int queued = turn.running ? 1 : 0;
    turn.running = true;
    // Each new message starts the wait again and replaces the waiting reply, so messages sent in
    // quick succession get one answer between them.
    turn.polls = 0;
    turn.reply = replyRow(server, chat, goal, text, names);
    // The turn shown in the thread stays until notePoll() or "stop" removes it.
    appendRows(server, goal, {in},
               QJsonObject{{QStringLiteral("running"), true},
                           {QStringLiteral("started"), at},
                           {QStringLiteral("queued"), queued}});
    return StandinReply::json(QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("cid"), cid}});
}

StandinReply file(StandinServer &server, const StandinRequest &request)
{
    const QString id = request.params.value(QStringLiteral("id"));
    // A malformed id gets 400 before the store is asked; a well-formed one that is not held gets
    // 404.
    if (!isFileID(id))
        return StandinReply::error(400, QStringLiteral("bad-id"), QStringLiteral("That file cannot be opened."));
    if (!server.state().hasFile(id))
        return StandinReply::error(404, QString(), QStringLiteral("Nothing here."));
    StandinReply reply;
    reply.body = server.state().file(id);
    reply.contentType = "application/octet-stream";
    return reply;
}

// Every answered read of a conversation with a running turn brings its answer closer.
void notePoll(StandinServer &server, ChatState &chat, const StandinServer::LogEntry &entry)
{
    // A 304 counts as a read too. The thread does not change while a turn waits, so a client
    // making conditional requests could otherwise poll without ever bringing the answer closer.
    if (entry.method != "GET" || (entry.status != 200 && entry.status != 304))
        return;
    QString goal;
    if (entry.path == u"/api/dash/goal-thread") {
        // Fully decoded, to match the plain goal id that capture() took from the JSON body as its
        // key.
        goal = QUrlQuery(entry.query).queryItemValue(QStringLiteral("goal"), QUrl::FullyDecoded);
        // An empty goal is the key of the main conversation, so going on would advance the wrong
        // turn.
        if (goal.isEmpty())
            return;
    } else if (entry.path != u"/api/dash/thread") {
        return;
    }
    const auto found = chat.turns.find(goal);
    // The order of the tests matters: the count goes up only for a turn that is running. With a
    // limit of 2, the first read makes it 1 and returns, and the second makes it 2 and lands the
    // reply. That read has its status already, so the row shows from the third.
    if (found == chat.turns.end() || !found->running || ++found->polls < kPollsBeforeReply)
        return;
    // Copied out before the reset below wipes it.
    QJsonObject reply = found->reply;
    // Dated when it lands, so it sorts after the message it answers.
    reply.insert(QStringLiteral("ts"), nowText(server));
    *found = Turn{};
    appendRows(server, goal, {reply}, std::nullopt);
}

} // namespace

void registerChatRoutes(StandinServer &server)
{
    // Both lambdas below hold a share, so the state lives as long as either of them does.
    auto chat = std::make_shared<ChatState>();
    const QString dash = QStringLiteral("/api/dash/");
    server.route("POST", dash + QLatin1String("capture"), Access::Seat,
                 [&server, chat](const StandinRequest &request) { return capture(server, *chat, request); });
    server.route("GET", dash + QLatin1String("file/{id}"), Access::Seat,
                 [&server](const StandinRequest &request) { return file(server, request); });
    // With the server as context object as well, the connection ends when the server is destroyed,
    // so the captured reference is not used after that.
    QObject::connect(&server, &StandinServer::requestServed, &server,
                     [&server, chat](const StandinServer::LogEntry &entry) { notePoll(server, *chat, entry); });
}
