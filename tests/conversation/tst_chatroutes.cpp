// A conversation with the stand-in: messages with and without files, a turn
// followed until its answer, stopping a turn, picking a reply choice, a goal's
// thread, and a reply file opened twice (the second time from the cache).
#include "StandinHarness.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "conversation/AttachmentPrep.h"
#include "conversation/CaptureBody.h"
#include "conversation/ChatSession.h"
#include "conversation/ReplyChoices.h"
#include "conversation/ReplyFileCache.h"
#include "conversation/ThreadPayload.h"
#include "goals/GoalChat.h"
#include "goals/GoalThreadResource.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Each test gets its own harness and main chat session from init. The usual course is to send,
// then let follow() read the thread and hand it to the session until the answer is in. Time moves
// only through the harness clock, so nothing waits in real time.
class TestChatRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;
    // Built on raw pointers to the API client and clock that h owns, so it must be destroyed
    // before h.
    std::unique_ptr<ChatSession> m_chat;

    // Loads and decodes one thread. Failures end the run through qFatal, because QVERIFY contains
    // a bare return and cannot be used in a function that returns a value. A "not modified" reply
    // counts as a failure too, since it brings no thread to decode.
    ThreadPayload read(const QString &path = QStringLiteral("thread"))
    {
        const auto fetched = awaitTask(h->api->fetch(path));
        if (!fetched || fetched->notModified)
            qFatal("the thread did not load");
        auto payload = APIClient::decodeEnvelope<ThreadPayload>(fetched->data);
        if (!payload)
            qFatal("the thread did not decode");
        return *payload;
    }

    // Polls like the app does, handing every thread to the session, until
    // the session stops waiting; the rows of the last thread.
    QList<ThreadRow> follow(ChatSession &session, const QString &path = QStringLiteral("thread"))
    {
        // At most six polls, with the clock moved on after each one that leaves the session
        // waiting. A missing answer therefore ends the test instead of looping forever.
        for (int poll = 0; poll < 6; ++poll) {
            const ThreadPayload thread = read(path);
            session.observe(thread.items);
            if (!session.waitingSince()) {
                // The session and the thread must agree: once the wait is over, the thread may no
                // longer report a running turn.
                if (thread.turn)
                    qFatal("the wait ended while the turn still runs");
                return thread.items;
            }
            h->clock->advance(5);
        }
        qFatal("no answer after six polls");
        return {};
    }

    // Counts over the whole log since init, so a test that wants only its own requests has to
    // compare the number before and after.
    int requests(const QByteArray &method, const QString &prefix) const
    {
        int count = 0;
        for (const auto &entry : h->server->requestLog())
            count += entry.method == method && entry.path.startsWith(prefix) ? 1 : 0;
        return count;
    }

private Q_SLOTS:
    void init()
    {
        // The start time is fixed, so the results do not depend on the day of the run. It is 08:00
        // UTC, which is 09:00 in London in July.
        h = std::make_unique<StandinHarness>(QDateTime(QDate(2025, 7, 15), QTime(8, 0), Qt::UTC),
                                             QTimeZone("Europe/London"));
        m_chat = std::make_unique<ChatSession>(std::make_shared<APIChatPoster>(h->api.get()),
                                               h->state().account().client, h->clock.get());
        // Shows the session the thread as it stands before anything is sent.
        m_chat->observe(read().items);
    }
    void cleanup()
    {
        // The session goes first because it was built on objects owned by the harness.
        m_chat.reset();
        h.reset();
    }

    void textFollowedToTheAnswerThenAChoice()
    {
        QCOMPARE(awaitTask(m_chat->send(QStringLiteral("Can you move the review to Friday?"))), std::nullopt);
        QCOMPARE(m_chat->outgoing().size(), 1);
        // Delivery alone does not clear the message from the outgoing list; it stays until
        // observe() finds it in the thread, as checked further down.
        QVERIFY(m_chat->outgoing().first().delivered);

        // The first read shows the message and a running turn, not yet the answer.
        const ThreadPayload first = read();
        QVERIFY(first.turn);
        QCOMPARE(first.items.last().text, QStringLiteral("Can you move the review to Friday?"));
        QVERIFY(first.items.last().cid.isEmpty()); // text alone carries no client id
        m_chat->observe(first.items);
        QVERIFY(m_chat->outgoing().isEmpty());
        // Asks for the phase three seconds ahead without moving the clock, so the answer still
        // pending for follow() is not affected.
        QCOMPARE(m_chat->phase(h->clock->now().addSecs(3)), ChatSession::Phase::Typing);

        const QList<ThreadRow> rows = follow(*m_chat);
        // In the main chat the choices are embedded in the reply text between markers, so they
        // have to be split off, and no marker may remain in the text that is shown.
        const ReplyChoices::Split answer = ReplyChoices::split(rows.last().text);
        QCOMPARE(rows.last().dir, QStringLiteral("out"));
        QCOMPARE(answer.choices, (QStringList{"Yes", "No", "Later"}));
        QVERIFY(!answer.text.contains(QLatin1String("[[")));

        // A picked choice is an ordinary message.
        awaitTask(m_chat->send(answer.choices.first()));
        const QList<ThreadRow> after = follow(*m_chat);
        QCOMPARE(after.last().text, QStringLiteral("On it: Yes"));
        QCOMPARE(m_chat->phase(h->clock->now()), ChatSession::Phase::Idle);
    }

    void stopEndsARunningTurn()
    {
        awaitTask(m_chat->send(QStringLiteral("Summarise the whole inbox")));
        // Makes sure a turn is running; without one, the stop below would prove nothing.
        QVERIFY(read().turn);
        // Stopping is an ordinary message with a reserved word, sent the same way as any text.
        awaitTask(m_chat->send(ThreadTurn::stopWord));
        const QList<ThreadRow> rows = follow(*m_chat);
        QCOMPARE(rows.last().text, QStringLiteral("Stopped. Tell me when to pick it up again."));
        QVERIFY(!read().turn);
        // The stopped turn's answer never lands.
        h->clock->advance(5);
        // Time has moved on and the last row is still the stop notice, so no late answer was added
        // behind it.
        QCOMPARE(read().items.last().text, rows.last().text);
    }

    void fourFiles()
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QImageWriter(&buffer, "png").write(image);

        QList<OutgoingAttachment> files;
        // One photo, one PDF and two texts. Their order matters, because the answer further down
        // lists the names in the order they were sent.
        for (const auto &[bytes, name] :
             QList<std::pair<QByteArray, QString>>{{png, QStringLiteral("garden.png")},
                                                   {QByteArray("%PDF-1.4 quote"), QStringLiteral("Quote.pdf")},
                                                   {QByteArray("first notes"), QStringLiteral("notes.txt")},
                                                   {QByteArray("second notes"), QStringLiteral("more.txt")}}) {
            const auto prepared = AttachmentPrep::prepare(bytes, name);
            QVERIFY(std::holds_alternative<OutgoingAttachment>(prepared));
            files.append(std::get<OutgoingAttachment>(prepared));
        }
        // Four is the highest number allowed, so this sits right at the limit.
        QCOMPARE(AttachmentPrep::validate(files), std::nullopt);
        awaitTask(m_chat->send(QStringLiteral("Here are the files"), files));
        const ChatOutgoing sent = m_chat->outgoing().first();
        QVERIFY(sent.delivered);
        QCOMPARE(sent.progress, std::optional<double>(1.0));
        // The list has one entry per file, including the documents, which have no thumbnail. The
        // photo comes first, so its entry must hold one.
        QCOMPARE(m_chat->sentThumbnails(sent.cid).size(), 4);
        QVERIFY(m_chat->sentThumbnails(sent.cid).first().has_value());

        const ThreadPayload thread = read();
        const ThreadRow mine = thread.items.last();
        // Unlike a message of text alone, one with files carries the client id, which ties the row
        // in the thread to the outgoing message.
        QCOMPARE(mine.cid, sent.cid);
        QCOMPARE(mine.attachments.size(), 4);
        // The PNG was re-encoded before sending, so it arrives under a .jpg name.
        QCOMPARE(mine.attachments.first().name, QStringLiteral("garden.jpg"));
        QVERIFY(mine.attachments.first().hasFileID());
        m_chat->observe(thread.items);
        QVERIFY(m_chat->outgoing().isEmpty());
        const QList<ThreadRow> rows = follow(*m_chat);
        QCOMPARE(rows.last().text, QStringLiteral("I have your 4 files: garden.jpg, Quote.pdf, notes.txt, more.txt."));

        // The service keeps the same limit as the app.
        files.append(files.first());
        // The list now holds five files. Posting straight through the API leaves out the session
        // and validate(), so the refusal comes from the service.
        const auto refused = awaitTask(
            h->api->postData(QStringLiteral("capture"), CaptureBody::json(QString(), QStringLiteral("c-x"), files)));
        QVERIFY(!refused);
        QCOMPARE(refused.error().reason(), QStringLiteral("attach-count"));
    }

    void replyFileOpenedTwice()
    {
        awaitTask(m_chat->send(QStringLiteral("Send me the weekly report")));
        const QList<ThreadRow> rows = follow(*m_chat);
        QCOMPARE(rows.last().attachments.size(), 1);
        const ThreadAttachment file = rows.last().attachments.first();
        QCOMPARE(file.name, QStringLiteral("report.pdf"));

        QTemporaryDir dir;
        const ReplyFileCache cache(dir.filePath(QStringLiteral("reply-files")));
        // Files are stored and looked up under the account's client, and both calls must pass the
        // same scope for the second opening to find the file.
        const QString scope = h->state().account().client;
        // What the app does when a file is opened: the cache first, else download and keep.
        const auto open = [&]() -> QString {
            if (const auto cached = cache.cachedPath(file, scope))
                return *cached;
            const auto bytes = awaitTask(h->api->file(file.id));
            if (!bytes)
                return {};
            // Pruning runs before the new file is stored, so that file is not there yet to be
            // considered.
            cache.prune(h->clock->now());
            // A value returned by store means that it failed, so the path is looked up only when
            // there is none.
            if (cache.store(*bytes, file, scope))
                return {};
            return cache.cachedPath(file, scope).value_or(QString());
        };
        const QString first = open();
        QVERIFY(!first.isEmpty());
        QFile pdf(first);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF-"));
        QCOMPARE(requests("GET", QStringLiteral("/api/dash/file/")), 1);
        // The same path comes back and the request count below stays at 1, so the second opening
        // did not download anything.
        QCOMPARE(open(), first);
        QCOMPARE(requests("GET", QStringLiteral("/api/dash/file/")), 1); // from the cache

        // An unknown id is not served; a malformed one never leaves the app.
        QCOMPARE(awaitTask(h->api->file(QString(32, u'0'))).error().kind(), APIError::Kind::Rejected);
        QVERIFY(!awaitTask(h->api->file(QStringLiteral("../../etc/passwd"))));
        // Two requests in all: the first download and the unknown id. The malformed id fails
        // without adding a third.
        QCOMPARE(requests("GET", QStringLiteral("/api/dash/file/")), 2);
    }

    void goalThread()
    {
        const QString goal = QStringLiteral("g-10k");
        const QString path = GoalThreadResource::path(goal);
        // The goal has its own session and poster on the same API client and clock.
        // GoalChat::isReply is passed in so that the session goes by the goal thread's own rule
        // for what counts as a reply.
        ChatSession session(std::make_shared<GoalChatPoster>(h->api.get(), goal), h->state().account().client,
                            h->clock.get(), GoalChat::isReply);
        const QList<ThreadRow> seeded = read(path).items;
        session.observe(seeded);
        QCOMPARE(GoalChat::choiceRow(seeded)->choices, (QStringList{"Sounds good", "Move it a day"}));

        // The goal's post and the main chat's go in separate turns.
        QCOMPARE(APIClient::writeKey(QStringLiteral("/api/dash/capture"), {{QStringLiteral("goal"), goal}}),
                 QStringLiteral("talk|g-10k"));
        // Both sends are created before either is awaited, so the test covers two conversations
        // with a message under way at once.
        auto goalSend = session.send(QStringLiteral("Should I run today?"));
        auto mainSend = m_chat->send(QStringLiteral("Anything new?"));
        awaitTask(goalSend);
        awaitTask(mainSend);
        QVERIFY(session.outgoing().first().delivered && m_chat->outgoing().first().delivered);

        // Polls the goal's path only, so the main session is not shown any thread here.
        const QList<ThreadRow> rows = follow(session, path);
        QCOMPARE(rows.last().src, QStringLiteral("helper"));
        QCOMPARE(rows.last().who, QStringLiteral("Stride"));
        // The newest helper reply with choices is the one offered now.
        QCOMPARE(rows.last().choices, (QStringList{"Yes", "No", "Later"}));
        // Choices in a goal thread are a field of the row, not part of its text. The seeded offer
        // is replaced by the newer one.
        QCOMPARE(GoalChat::choiceRow(rows), std::optional(rows.last()));
        QVERIFY(session.outgoing().isEmpty());
        // The main chat's own turn is untouched by the goal's polls.
        QVERIFY(read().turn);

        // Files are not taken in a goal thread, and nothing is sent.
        const int posts = requests("POST", QStringLiteral("/api/dash/capture"));
        awaitTask(
            session.send(QStringLiteral("see"), {std::get<OutgoingAttachment>(AttachmentPrep::prepare("x", "a.txt"))}));
        // The refused message stays in the outgoing list with its reason, and the unchanged number
        // of posts below shows that it was stopped inside the app.
        QCOMPARE(session.outgoing().last().failure,
                 std::optional<QString>("Sending files is not switched on for your account yet."));
        QCOMPARE(requests("POST", QStringLiteral("/api/dash/capture")), posts);
    }

    void goalFirstNote()
    {
        // Every seeded goal was the person's own words, and its helper has
        // answered since: nothing waits on a first note, nothing is asked again.
        for (const char *goal : {"g-launch", "g-lisbon", "g-10k", "g-spanish"}) {
            const QList<ThreadRow> rows = read(GoalThreadResource::path(QString::fromLatin1(goal))).items;
            // Checked first because rows.first() must not be called on an empty list.
            QVERIFY(!rows.isEmpty());
            if (rows.first().kind == u"goal-start") {
                QCOMPARE(rows.first().dir, QStringLiteral("in"));
                QCOMPARE(rows.at(1).kind, QStringLiteral("first-note"));
                QVERIFY(GoalChat::isReply(rows.at(1)));
                // The first two rows alone are the thread as it was before the helper answered, so
                // the goal's opening text is still waiting to be asked. With all rows present, the
                // check after this block expects nothing.
                QCOMPARE(GoalChat::firstNoteText(rows.mid(0, 2), h->clock->now()), rows.first().text);
            }
            QCOMPARE(GoalChat::firstNoteText(rows, h->clock->now()), std::nullopt);
        }
    }
};

VEZARU_TEST_MAIN(TestChatRoutes)
#include "tst_chatroutes.moc"
