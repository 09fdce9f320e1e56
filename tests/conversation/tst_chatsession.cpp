// The chat session's sending, confirming and reply-waiting rules, over a
// poster whose answers the test chooses.
#include "TaskWait.h"
#include "TestMain.h"
#include "base/Clock.h"
#include "conversation/ChatSession.h"
#include "goals/GoalChat.h"

#include <QSignalSpy>
#include <QTest>

#include <deque>

// Checks ChatSession by driving it from outside. A ScriptedPoster records each post and decides
// how it ends, and a ManualClock keeps time still until a test moves it. Tests call send() or
// retry(), feed thread rows to observe(), and then read outgoing(), waitingSince() and phase().
// Later tests also check the GoalChat helpers directly on hand-built rows. The metatype
// declaration lets APIError travel through a QTest data column.
Q_DECLARE_METATYPE(APIError)

namespace {

// Both post() overloads record the call and then go through answer(), which takes the next
// scripted result at once and delays only the completion. Results are therefore matched to posts
// in call order, whatever order the gates open in.
class ScriptedPoster : public ChatPoster
{
public:
    struct Call
    {
        QString text;
        // Stays empty for the text-only overload, so a test can tell which route a message took.
        QString cid;
        qsizetype files = 0;
    };
    QList<Call> calls;
    // A queued nullopt is an explicit success, which lets a script put successes after failures,
    // as retryAndDiscard() does.
    std::deque<std::optional<APIError>> answers; // front first; success when empty
    bool holding = false; // posts wait for release()
    // Gates in call order. Each is a copy of the one finish() awaits, and the copies share state,
    // so setting this one completes that post.
    std::vector<OneShot<bool>> held;
    // Filled by the overload with files alone. The copies outlive the post, so a test can report
    // progress after it has ended.
    QList<Progress> reporters;

    QCoro::Task<APIResult<Done>> post(QString text) override
    {
        calls.append({text, {}, 0});
        return answer();
    }
    QCoro::Task<APIResult<Done>> post(QString text, QString cid, QList<OutgoingAttachment> files,
                                      Progress progress) override
    {
        calls.append({text, cid, files.size()});
        reporters.append(progress);
        return answer();
    }
    void release()
    {
        // The list is emptied before the first gate opens, because a resumed coroutine could post
        // again and push to held while the loop is still running over it.
        for (auto &gate : std::exchange(held, {}))
            gate.set(true);
    }

private:
    // An ordinary function rather than a coroutine: the answer is popped and the gate stored
    // before post() returns. A test must therefore queue answers and set holding before it sends.
    QCoro::Task<APIResult<Done>> answer()
    {
        std::optional<APIError> error;
        if (!answers.empty()) {
            error = answers.front();
            answers.pop_front();
        }
        OneShot<bool> gate;
        // Without holding the gate is already set when finish() awaits it, so the post needs no
        // release().
        if (holding)
            held.push_back(gate);
        else
            gate.set(true);
        return finish(gate, error);
    }
    // Static with parameters by value: the coroutine frame owns the gate and the error, so nothing
    // it uses after the wait depends on the poster or on answer()'s locals.
    static QCoro::Task<APIResult<Done>> finish(OneShot<bool> gate, std::optional<APIError> error)
    {
        co_await gate;
        if (error)
            co_return *error;
        co_return Done{};
    }
};

ThreadRow row(const QString &dir, const QString &text, const QDateTime &at, const QString &cid = {},
              const QString &src = {})
{
    ThreadRow r;
    r.dir = dir;
    r.text = text;
    // Milliseconds are kept because confirmations() works with offsets such as 1500 ms. An invalid
    // time becomes text that cannot be parsed, which is how tests build a row without a usable
    // time.
    r.ts = at.isValid() ? at.toUTC().toString(Qt::ISODateWithMs) : QStringLiteral("not a time");
    r.cid = cid;
    r.src = src;
    return r;
}

// Each call makes a new id, so two files in one message stay distinct even with equal contents. No
// thumbnail is nullopt, not an empty byte array.
OutgoingAttachment file(const QString &name, std::optional<QByteArray> thumbnail = std::nullopt)
{
    return OutgoingAttachment{QUuid::createUuid(), name, OutgoingAttachment::Kind::Text, "abc", thumbnail};
}

class TestChatSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualClock> m_clock;
    std::shared_ptr<ScriptedPoster> m_poster;
    // Declared after the clock, so it is destroyed first; it is given the clock as a raw pointer.
    std::unique_ptr<ChatSession> m_session;

    // The clock stands still between advance() calls, which is why tests can compare sentAt and
    // waitingSince() with now() exactly.
    QDateTime now() const { return m_clock->now(); }
    // Replaces the current session, so anything observed or sent before is forgotten. Goal thread
    // tests call it again with their own rule for what counts as a reply.
    void make(ChatSession::IsReply isReply = {})
    {
        m_session = std::make_unique<ChatSession>(m_poster, QStringLiteral("c-ada"), m_clock.get(), isReply);
    }
    // Waits for the post to end and hands back the refusal sentence, if there is one. Tests that
    // set holding call the session directly instead, since here they would wait on a gate nobody
    // has opened yet. Failed posts are read from the outgoing entry.
    std::optional<QString> send(const QString &text, const QList<OutgoingAttachment> &files = {})
    {
        return awaitTask(files.isEmpty() ? m_session->send(text) : m_session->send(text, files));
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so recorded calls, scripted
    // answers and the time start afresh.
    void init()
    {
        m_clock = std::make_unique<ManualClock>();
        m_poster = std::make_shared<ScriptedPoster>();
        make();
    }

    void sendingText()
    {
        // The spy has to exist before the send, or the change to sending would be missed.
        QSignalSpy sending(m_session.get(), &ChatSession::isSendingChanged);
        QCOMPARE(send(QStringLiteral("  hello there \n")), std::nullopt);
        QCOMPARE(m_poster->calls.size(), 1);
        QCOMPARE(m_poster->calls[0].text, QStringLiteral("hello there"));
        QCOMPARE(m_session->outgoing().size(), 1);
        const ChatOutgoing &entry = m_session->outgoing().first();
        QCOMPARE(entry.text, QStringLiteral("hello there"));
        // A message without files gets no client id, so it can be confirmed by its text alone.
        QVERIFY(entry.cid.isEmpty());
        QVERIFY(entry.delivered);
        QCOMPARE(entry.progress, std::nullopt);
        QCOMPARE(entry.sentAt, now());
        QCOMPARE(m_session->waitingSince(), std::optional<QDateTime>(now()));
        QVERIFY(!m_session->isSending());
        QCOMPARE(sending.count(), 2); // on, then off
        QCOMPARE(m_session->phase(now()), ChatSession::Phase::Thinking);
    }

    // Whitespace alone is dropped silently: no refusal, no post, no entry. With a file attached
    // the same blank text does go out, as an empty string beside the file.
    void blankText()
    {
        QCOMPARE(send(QStringLiteral(" \n\t ")), std::nullopt);
        QVERIFY(m_poster->calls.isEmpty());
        QVERIFY(m_session->outgoing().isEmpty());

        send(QStringLiteral("\n "), {file(QStringLiteral("a.txt"))});
        QCOMPARE(m_poster->calls.size(), 1);
        QCOMPARE(m_poster->calls[0].text, QString());
        QVERIFY(m_poster->calls[0].cid.startsWith(QLatin1String("c-")));
        QCOMPARE(m_poster->calls[0].files, 1);
    }

    // Too long is refused whole, so the composer keeps every character typed.
    void tooLongIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("4000") << QString(4000, u'a') << false;
        // Trimming comes before counting: 4003 characters are typed here, but 4000 remain, which
        // is still allowed.
        QTest::newRow("4000 and spaces") << QStringLiteral("  ") + QString(4000, u'a') + QStringLiteral("\n") << false;
        QTest::newRow("4001") << QString(4001, u'a') << true;
        // Characters as seen: an accented letter made of two scalars counts once.
        QString accented;
        // Builds 8000 UTF-16 units that read as 4000 letters. Counting units or code points would
        // refuse this text.
        for (int i = 0; i < 4000; ++i)
            accented += QStringLiteral("e\u0301");
        QTest::newRow("4000 accented") << accented << false;
    }
    void tooLongIsRefused()
    {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        // refusal() must agree with what send() does, so a caller can ask beforehand.
        QCOMPARE(ChatSession::refusal(text).has_value(), refused);
        const std::optional<QString> answer = send(text);
        QCOMPARE(answer.has_value(), refused);
        QCOMPARE(m_poster->calls.size(), refused ? 0 : 1);
        QCOMPARE(m_session->outgoing().size(), refused ? 0 : 1);
        if (refused)
            QCOMPARE(*answer, QStringLiteral("That message is over 4,000 characters. Shorten it or send it in parts."));
        else
            QCOMPARE(m_poster->calls[0].text, text.trimmed());
    }

    // A rejection's own message is shown for the codes attach-big and busy. The code bad falls
    // back to the generic sentence although it brings a message too.
    void failureSentences_data()
    {
        QTest::addColumn<APIError>("error");
        QTest::addColumn<QString>("sentence");
        const QString generic = QStringLiteral("That did not send. Check your connection and try again.");
        QTest::newRow("attach with message")
            << APIError::rejected("attach-big", "Too big for us.") << "Too big for us.";
        // An accepted code without a message must not leave the user with an empty sentence.
        QTest::newRow("attach without message") << APIError::rejected("attach-big") << generic;
        QTest::newRow("busy") << APIError::rejected("busy", "Still on the last one.") << "Still on the last one.";
        QTest::newRow("other rejection") << APIError::rejected("bad", "Nope.") << generic;
        QTest::newRow("unauthorized") << APIError::unauthorized()
                                      << "You were signed out. Open the app again to sign in.";
        QTest::newRow("rate limited") << APIError::rateLimited() << "Sending too fast. Give it a moment and try again.";
        QTest::newRow("conflict") << APIError::conflict("x") << generic;
        QTest::newRow("server") << APIError::server(500) << generic;
        QTest::newRow("offline") << APIError::offline() << generic;
    }
    void failureSentences()
    {
        QFETCH(APIError, error);
        QFETCH(QString, sentence);
        // Fails exactly the next post; later ones would succeed again.
        m_poster->answers.push_back(error);
        // Sent with a file because such an entry starts with a progress value. That makes the
        // check for nullopt below show that the failure cleared it.
        send(QStringLiteral("hi"), {file(QStringLiteral("a.txt"))});
        const ChatOutgoing &entry = m_session->outgoing().first();
        QCOMPARE(entry.failure, std::optional<QString>(sentence));
        QCOMPARE(entry.progress, std::nullopt);
        QVERIFY(!entry.delivered);
        QCOMPARE(m_session->waitingSince(), std::nullopt); // a failed post starts no wait
        QVERIFY(!m_session->isSending());
    }

    // Uses the real goal poster with a null first argument, so the refusal has to come before that
    // argument is needed. The message is kept as a failed entry rather than lost.
    void goalThreadsTakeNoFiles()
    {
        auto poster = std::make_shared<GoalChatPoster>(nullptr, QStringLiteral("g-1"));
        ChatSession goal(poster, QStringLiteral("c-ada"), m_clock.get(), GoalChat::isReply);
        awaitTask(goal.send(QStringLiteral("see this"), {file(QStringLiteral("a.txt"))}));
        QCOMPARE(goal.outgoing().size(), 1);
        QCOMPARE(goal.outgoing().first().failure,
                 std::optional<QString>("Sending files is not switched on for your account yet."));
    }

    // Overlapping posts: still sending until the last one ends.
    void overlappingPosts()
    {
        m_poster->holding = true;
        QSignalSpy sending(m_session.get(), &ChatSession::isSendingChanged);
        // A QCoro task runs at once up to its first suspension, so both posts have reached the
        // poster before anything is awaited.
        auto first = m_session->send(QStringLiteral("one"));
        auto second = m_session->send(QStringLiteral("two"));
        QVERIFY(m_session->isSending());
        QCOMPARE(m_poster->calls.size(), 2);
        // The gates are taken out instead of calling release(), so each post can be ended by
        // itself and the state in between checked.
        auto gates = std::exchange(m_poster->held, {});
        gates[0].set(true);
        awaitTask(first);
        QVERIFY(m_session->isSending());
        gates[1].set(true);
        awaitTask(second);
        QVERIFY(!m_session->isSending());
        // Two posts give one change to sending and one back. The end of the first post must not
        // announce anything, as the second is still out.
        QCOMPARE(sending.count(), 2);
        // The wait follows the post that succeeded last.
        QCOMPARE(m_session->wait()->text, QStringLiteral("two"));
        // The earlier text is remembered so that an answer to it can be told from an answer to the
        // newest message; earlierAnswersDoNotCount() shows the effect.
        QCOMPARE(m_session->wait()->earlier, QStringList{QStringLiteral("one")});
    }

    void confirmations()
    {
        const QDateTime sent = now();
        send(QStringLiteral("same"));
        send(QStringLiteral("same"));
        send(QStringLiteral("later"));
        // The queue was empty for the first three sends, so those succeeded and this error hits
        // the fourth.
        m_poster->answers.push_back(APIError::offline());
        send(QStringLiteral("failed"));
        QCOMPARE(m_session->outgoing().size(), 4);
        // Created after the sends, so the count covers changes made by observe() alone.
        QSignalSpy changed(m_session.get(), &ChatSession::outgoingChanged);

        // Too old (more than 2 s before the send), or not a time: no confirmation.
        m_session->observe({row("in", "same", sent.addSecs(-3)), row("in", "later", QDateTime())});
        QCOMPARE(m_session->outgoing().size(), 4);
        QCOMPARE(changed.count(), 0);

        // One matching row confirms both equal texts; the failed entry stays.
        m_session->observe({row("in", "same", sent.addMSecs(-1500)), row("in", "failed", sent)});
        // Four entries less the two equal ones leaves two. The row lies 1.5 s before the send,
        // inside the 2 s allowance, while the earlier one at 3 s was outside it.
        QCOMPARE(m_session->outgoing().size(), 2);
        QCOMPARE(m_session->outgoing()[0].text, QStringLiteral("later"));
        QCOMPARE(m_session->outgoing()[1].text, QStringLiteral("failed"));
        // Two entries went in one observe() call, yet the change is announced once.
        QCOMPARE(changed.count(), 1);
        m_session->observe({row("in", "same", sent.addMSecs(-1500)), row("in", "failed", sent)});
        QCOMPARE(changed.count(), 1); // nothing changed, nothing announced
    }

    void filesAreConfirmedByClientId()
    {
        send(QStringLiteral("look"),
             {file(QStringLiteral("a.txt"), QByteArray("thumb")), file(QStringLiteral("b.txt"))});
        // Copied, because the entry it comes from is removed further down.
        const QString cid = m_session->outgoing().first().cid;
        QVERIFY(cid.startsWith(QLatin1String("c-")));
        // A delivered message with files rests at full progress, whereas one with text alone has
        // no progress value.
        QCOMPARE(m_session->outgoing().first().progress, std::optional<double>(1.0));
        // The list has one slot per file in sending order, so a file without a thumbnail still
        // holds its place as nullopt.
        QCOMPARE(m_session->sentThumbnails(cid), (QList<std::optional<QByteArray>>{QByteArray("thumb"), std::nullopt}));
        // An empty id must match nothing, even though text-only messages carry an empty id.
        QVERIFY(m_session->sentThumbnails(QString()).isEmpty());
        QVERIFY(m_session->sentThumbnails(QStringLiteral("c-other")).isEmpty());
        // Text alone does not confirm a message with files; its client id does.
        m_session->observe({row("in", "look", now())});
        QCOMPARE(m_session->outgoing().size(), 1);
        // The id alone is enough: this row's text differs and its time cannot be read, and the
        // entry is still confirmed.
        m_session->observe({row("in", "something else", QDateTime(), cid)});
        QVERIFY(m_session->outgoing().isEmpty());
    }

    void retryAndDiscard()
    {
        // Used up in call order: both sends fail, then both retries succeed.
        m_poster->answers = {APIError::offline(), APIError::offline(), std::nullopt, std::nullopt};
        send(QStringLiteral("with file"), {file(QStringLiteral("a.txt"))});
        send(QStringLiteral("text only"));
        // Copies rather than references, since each retry below changes the list.
        const ChatOutgoing withFile = m_session->outgoing()[0];
        const ChatOutgoing textOnly = m_session->outgoing()[1];
        QVERIFY(withFile.failure && textOnly.failure);

        awaitTask(m_session->retry(withFile.id));
        // The retry takes the failed entry out and appends a new one at the end, so the count
        // stays at two and the new entry is last.
        QCOMPARE(m_session->outgoing().size(), 2);
        const ChatOutgoing again = m_session->outgoing().last();
        QVERIFY(again.id != withFile.id);
        // The client id survives the retry while the entry id does not, so a thread row carrying
        // that id still confirms the message.
        QCOMPARE(again.cid, withFile.cid);
        QVERIFY(again.delivered);
        QCOMPARE(m_poster->calls.last().cid, withFile.cid);

        awaitTask(m_session->retry(textOnly.id));
        QVERIFY(m_session->outgoing().last().cid.isEmpty());
        QVERIFY(m_poster->calls.last().cid.isEmpty());

        awaitTask(m_session->retry(QUuid::createUuid())); // unknown: nothing
        // Two sends and two retries make four; the unknown id adds no post.
        QCOMPARE(m_poster->calls.size(), 4);
        // Discarding works on a delivered entry as well, and leaves the retried text.
        m_session->discard(again.id);
        QCOMPARE(m_session->outgoing().size(), 1);
    }

    void progress()
    {
        m_poster->holding = true;
        // Queued before the send, because the poster takes its answer when called and not when
        // released.
        m_poster->answers.push_back(APIError::offline());
        auto task = m_session->send(QStringLiteral("x"), {file(QStringLiteral("a.txt"))});
        const QUuid id = m_session->outgoing().first().id;
        QCOMPARE(m_session->outgoing().first().progress, std::optional<double>(0.0));
        auto report = m_poster->reporters.first();
        report(0.6);
        report(0.3); // never goes down
        // Lets the event loop run before the value is read, in case a report arrives through it.
        // After 0.6 and then 0.3 the value must still be 0.6.
        QCoreApplication::processEvents();
        QCOMPARE(m_session->outgoing().first().progress, std::optional<double>(0.6));
        m_poster->release();
        awaitTask(task);
        // A failure marks the same entry in place, unlike a retry, which makes a new one.
        QCOMPARE(m_session->outgoing().first().id, id);
        report(0.9); // after a failure: ignored
        QCoreApplication::processEvents();
        QCOMPARE(m_session->outgoing().first().progress, std::nullopt);
        // A report that lands after the session is gone does nothing.
        m_session.reset();
        report(1.0);
        // Gives the late report a chance to be delivered, which must not reach for the destroyed
        // session.
        QCoreApplication::processEvents();
    }

    void replyAfterTheAnchorEndsTheWait()
    {
        // The thread is seen once before the send, with an answer already in it that belongs to an
        // older exchange.
        m_session->observe({row("out", "old answer", now().addSecs(-600))});
        send(QStringLiteral("question"));
        m_clock->advance(5);
        // The question is now in the thread, but the one outgoing row still stands before it, so
        // the wait goes on.
        m_session->observe({row("out", "old answer", now().addSecs(-600)), row("in", "question", now())});
        QVERIFY(m_session->waitingSince());
        m_clock->advance(5);
        m_session->observe(
            {row("out", "old answer", now().addSecs(-600)), row("in", "question", now()), row("out", "answer", now())});
        QCOMPARE(m_session->waitingSince(), std::nullopt);
        QCOMPARE(m_session->phase(now()), ChatSession::Phase::Idle);
    }

    // The thread shown while the post was still out already holds the answer.
    void answerSeenDuringThePost()
    {
        // The whole exchange is observed while the post is still held. No further observe()
        // follows, so the session has to use what it saw earlier when the post completes.
        m_poster->holding = true;
        auto task = m_session->send(QStringLiteral("quick"));
        m_session->observe({row("in", "quick", now()), row("out", "done", now())});
        m_poster->release();
        awaitTask(task);
        QCOMPARE(m_session->waitingSince(), std::nullopt);
    }

    // Before any thread was seen, only recent rows can be the message's own.
    void unknownThreadLooksBackTwoMinutes()
    {
        // Nothing was observed before this send, so the session cannot know which rows are old.
        send(QStringLiteral("hi"));
        // Ten minutes back, well past the two-minute look-back. The old row has the same text as
        // the new message and must not be taken for it.
        const QDateTime old = now().addSecs(-600);
        QList<ThreadRow> rows{row("in", "hi", old), row("out", "an old answer", old)};
        m_session->observe(rows);
        QVERIFY(m_session->waitingSince());
        rows << row("in", "hi", now()) << row("out", "hello", now());
        m_session->observe(rows);
        QCOMPARE(m_session->waitingSince(), std::nullopt);
    }

    void echoesNeverAnswer()
    {
        m_session->observe({});
        send(QStringLiteral("note"));
        // The second row points outward and follows the question, but it only repeats the message
        // behind the session's own name in brackets.
        m_session->observe({row("in", "note", now()), row("out", "[c-ada] note", now())});
        QVERIFY(m_session->waitingSince());
    }

    void goalThreadAnswersComeFromTheHelper()
    {
        // Has to come first, because it replaces the session that would otherwise have observed
        // the thread.
        make(GoalChat::isReply);
        m_session->observe({});
        send(QStringLiteral("how far?"));
        // An outward row after the question is not enough here: its source is system, which
        // GoalChat::isReply turns down.
        m_session->observe({row("in", "how far?", now()), row("out", "a system note", now(), {}, "system")});
        QVERIFY(m_session->waitingSince());
        m_session->observe({row("in", "how far?", now()), row("out", "a system note", now(), {}, "system"),
                            row("out", "Halfway.", now(), {}, "helper")});
        QCOMPARE(m_session->waitingSince(), std::nullopt);
    }

    // An answer to an earlier message does not end the wait for the newer one.
    void earlierAnswersDoNotCount()
    {
        m_session->observe({});
        send(QStringLiteral("first"));
        send(QStringLiteral("second"));
        // An answer has arrived, but the row for the second message has not, so nothing here can
        // answer it.
        m_session->observe({row("in", "first", now()), row("out", "about first", now())});
        QVERIFY(m_session->waitingSince());
        m_session->observe({row("in", "first", now()), row("out", "about first", now()), row("in", "second", now()),
                            row("out", "about second", now())});
        QCOMPARE(m_session->waitingSince(), std::nullopt);
    }

    // The limit is 960 s and counts as reached: 960 shows the note, 959 does not.
    void goalFirstNote_data()
    {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<bool>("shown");
        QTest::newRow("16 minutes") << 16 * 60 << true;
        QTest::newRow("960 s") << 960 << true;
        QTest::newRow("959 s") << 959 << false;
        QTest::newRow("15 minutes") << 15 * 60 << false;
    }
    void goalFirstNote()
    {
        QFETCH(int, secondsAgo);
        QFETCH(bool, shown);
        // Two days old in each data row, so the outcome depends on the age of the note and not on
        // that of the start.
        ThreadRow start = row("in", "Launch the beta", now().addDays(-2), {}, "mac");
        start.kind = QStringLiteral("goal-start");
        ThreadRow note = row("out", "I'm Mira.", now().addSecs(-secondsAgo), {}, "helper");
        note.kind = QStringLiteral("first-note");
        QCOMPARE(GoalChat::firstNoteText({start, note}, now()),
                 shown ? std::optional<QString>("Launch the beta") : std::nullopt);
        // The text shown is that of the start row, so without one there is nothing to return. The
        // start must also come before the note, which the reversed list checks.
        QCOMPARE(GoalChat::firstNoteText({note}, now()), std::nullopt);
        QCOMPARE(GoalChat::firstNoteText({note, start}, now()), std::nullopt);
    }

    void goalChoiceRow()
    {
        ThreadRow older = row("out", "Pick one", now(), {}, "helper");
        older.choices = QStringList{"A", "B"};
        const ThreadRow newer = row("out", "No choices here", now(), {}, "helper");
        ThreadRow other = row("out", "Not the helper", now(), {}, "assistant");
        other.choices = QStringList{"X", "Y"};
        const ThreadRow mine = row("in", "Mine", now());
        // The helper's newer row without choices is passed over in favour of the older one that
        // has them, and choices from another source are ignored.
        QCOMPARE(GoalChat::choiceRow({older, newer, other, mine}), std::optional(older));
        const ThreadRow newest = row("out", "Newest, no choices", now(), {}, "helper");
        // When no helper row has choices, the last helper row is returned instead.
        QCOMPARE(GoalChat::choiceRow({newer, newest, mine}), std::optional(newest));
        QCOMPARE(GoalChat::choiceRow({other, mine}), std::nullopt);
        QVERIFY(GoalChat::isReply(newer) && !GoalChat::isReply(other) && !GoalChat::isReply(mine));
    }

    // Both limits belong to the later phase: 2 s is already Typing and 960 s already Stalled. A
    // time before the wait began counts as Thinking.
    void phases_data()
    {
        QTest::addColumn<double>("after");
        QTest::addColumn<ChatSession::Phase>("phase");
        QTest::newRow("at once") << 0.0 << ChatSession::Phase::Thinking;
        QTest::newRow("before the wait") << -5.0 << ChatSession::Phase::Thinking;
        QTest::newRow("1.999 s") << 1.999 << ChatSession::Phase::Thinking;
        QTest::newRow("2 s") << 2.0 << ChatSession::Phase::Typing;
        QTest::newRow("959.999 s") << 959.999 << ChatSession::Phase::Typing;
        QTest::newRow("960 s") << 960.0 << ChatSession::Phase::Stalled;
    }
    void phases()
    {
        QFETCH(double, after);
        QFETCH(ChatSession::Phase, phase);
        QCOMPARE(m_session->phase(now()), ChatSession::Phase::Idle);
        send(QStringLiteral("x"));
        // The clock is not moved; phase() takes the moment as an argument, so -5.0 simply asks
        // about 5000 ms before the send.
        QCOMPARE(m_session->phase(now().addMSecs(qint64(after * 1000))), phase);
    }
};

} // namespace

// The moc include after this is needed because the class with Q_OBJECT is declared in a source
// file, not in a header.
VEZARU_TEST_MAIN(TestChatSession)
#include "tst_chatsession.moc"
