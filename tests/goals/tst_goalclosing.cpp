// Helper and closing writes against the stand-in: rename with its
// confirmations, faces, closing a goal as done or paused, reopening it, and
// the Wins shelf and row read back from the recorded closed goals.
#include "StandinHarness.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "goals/GoalHelperWrites.h"
#include "goals/HelperFaceUpdate.h"
#include "home/HomePayload.h"
#include "home/WinsShelf.h"

#include <QTest>

#include <memory>

namespace {

// The write is taken by value so that the coroutine frame holds its own copy while the request is
// suspended. The client is only a pointer and must outlive the task.
QCoro::Task<APIResult<JSONValue>> sendWrite(APIClient *api, GoalWrite write)
{
    co_return co_await api->post(write.path(), write.body);
}

QCoro::Task<APIResult<FetchResult>> fetchFrom(APIClient *api, QString resource)
{
    co_return co_await api->fetch(resource);
}

// A reply without "data" becomes a default JSONValue, so callers check the result of decoding it
// instead of testing for the key first.
JSONValue dataOf(const JSONValue &reply)
{
    return reply[QStringLiteral("data")].value_or(JSONValue());
}

} // namespace

// Each test sends writes through the harness's client and then reads the crew again, so it checks
// what the service now holds and not only what the reply said. Tests change that state, which is
// why the harness is rebuilt around each one.
class TestGoalClosing : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;

    APIResult<JSONValue> send(const GoalWrite &write) { return awaitTask(sendWrite(h->api.get(), write)); }
    // Fetches and decodes a fresh snapshot on each call; one taken earlier does not follow later
    // writes. Failures end the run with qFatal because QVERIFY returns without a value, which does
    // not compile in a function that returns a payload.
    HomePayload crew()
    {
        const auto fetched = awaitTask(fetchFrom(h->api.get(), QStringLiteral("crew")));
        if (!fetched.ok())
            qFatal("crew read failed");
        const auto payload = APIClient::decodeEnvelope<HomePayload>(fetched->data);
        if (!payload.ok())
            qFatal("crew did not decode");
        return *payload;
    }
    // Asks the harness for the day, so expected dates follow its clock and not the machine's.
    QString today() const { return h->state().today().toString(Qt::ISODate); }

private Q_SLOTS:
    // Qt Test calls init before each test function and cleanup after it. A goal closed in one test
    // is therefore open again in the next, and both can close g-10k.
    void init() { h = std::make_unique<StandinHarness>(QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC)); }
    void cleanup() { h.reset(); }

    // The last argument of rename says whether to insist. Without it a doubtful name comes back as
    // an error that RenameOutcome turns into a question; with it the same name is accepted.
    void renameWithConfirmations()
    {
        auto reply = send(GoalWrites::rename(QStringLiteral("g-launch"), QStringLiteral("\tmira2  "), false));
        QVERIFY(!reply.ok());
        // The name passed here ends up in the button text, "Use mira2", so it is given without the
        // tab and spaces that were sent.
        RenameOutcome outcome = RenameOutcome::from(reply.error(), QStringLiteral("mira2"));
        QCOMPARE(outcome.kind, RenameOutcome::Kind::confirm);
        QCOMPARE(outcome.forceLabel, QStringLiteral("Use mira2"));
        QVERIFY(outcome.forceFirst);
        QCOMPARE(outcome.message, QStringLiteral("Names here start with a capital letter."));

        // Also a question, but with a different label and with the forcing choice not placed
        // first. The two kinds of doubt must stay distinguishable.
        reply = send(GoalWrites::rename(QStringLiteral("g-launch"), QStringLiteral("Marcus"), false));
        outcome = RenameOutcome::from(reply.error(), QStringLiteral("Marcus"));
        QCOMPARE(outcome.kind, RenameOutcome::Kind::confirm);
        QCOMPARE(outcome.forceLabel, QStringLiteral("Keep it"));
        QVERIFY(!outcome.forceFirst);

        reply = send(GoalWrites::rename(QStringLiteral("g-launch"), QStringLiteral("mira2"), true));
        QVERIFY(reply.ok());
        const auto update = HelperFaceUpdate::from(dataOf(*reply));
        QVERIFY(update);
        QCOMPARE(update->helper.name, QStringLiteral("mira2"));
        // The reply already carried the new name; this second read shows that it was stored.
        QCOMPARE(crew().goal(QStringLiteral("g-launch"))->helper.name, QStringLiteral("mira2"));

        // This name is refused outright, not put up for confirmation, so the kind must differ from
        // the two cases above.
        reply = send(GoalWrites::rename(QStringLiteral("g-launch"), QStringLiteral("X"), false));
        QCOMPARE(RenameOutcome::from(reply.error(), QStringLiteral("X")).kind, RenameOutcome::Kind::refused);
    }

    void facesAndFaceWrites()
    {
        QVERIFY(send(GoalWrites::faces(false)).ok());
        QVERIFY(!crew().viewer.facesOn);
        // The payload is a temporary that dies at the end of this statement, so the shape is
        // copied out of it.
        const HelperShape before = crew().goal(QStringLiteral("g-launch"))->helper.shape;
        // Faces were switched off just above, and the write for a single goal must still succeed
        // and change the shape.
        const auto reply = send(GoalWrites::face(QStringLiteral("g-launch")));
        QVERIFY(reply.ok());
        const auto update = HelperFaceUpdate::from(dataOf(*reply));
        QVERIFY(update);
        QVERIFY(update->helper.shape != before);
        QCOMPARE(crew().goal(QStringLiteral("g-launch"))->helper.shape, update->helper.shape);
    }

    void closingFillsTheWinsShelf()
    {
        const HomePayload start = crew();
        // Closing can carry the revision the caller last saw. One less than the current value is a
        // conflict, and that failed attempt must leave the goal and its revision alone, because
        // the same rev is accepted right afterwards.
        const qint64 rev = start.goal(QStringLiteral("g-lisbon"))->rev;
        QCOMPARE(send(GoalWrites::close(QStringLiteral("g-lisbon"), QStringLiteral("done"),
                                        QStringLiteral("Lisbon, paid in full"), rev - 1, std::nullopt))
                     .error()
                     .kind(),
                 APIError::Kind::Conflict); // an older revision than the service holds
        QVERIFY(send(GoalWrites::close(QStringLiteral("g-lisbon"), QStringLiteral("done"),
                                       QStringLiteral("Lisbon, paid in full"), rev, QStringLiteral("suggestion")))
                    .ok());
        // Without a revision no conflict check applies. The engraving text is sent on purpose, to
        // show below that pausing discards it.
        QVERIFY(send(GoalWrites::close(QStringLiteral("g-10k"), QStringLiteral("paused"), QStringLiteral("ignored"),
                                       std::nullopt, std::nullopt))
                    .ok());

        const HomePayload after = crew();
        // A closed goal leaves the open goals, so the lookup comes back empty; it is found in the
        // closed list from here on.
        QVERIFY(!after.goal(QStringLiteral("g-lisbon")));
        QCOMPARE(after.counts.done, 2);
        QCOMPARE(after.counts.paused, 1);

        // Only goals closed as done become plaques, grouped by year. The closed list also holds
        // the paused g-10k, yet the shelf counts 2: g-spanish, then g-lisbon, with the newest
        // last.
        const QList<WinsShelf::Shelf> shelves = WinsShelf::shelves(after.closed);
        QCOMPARE(shelves.size(), 1); // the seeded plaque is 12 days old: the same year here
        QCOMPARE(shelves.first().year, QStringLiteral("2026"));
        QCOMPARE(WinsShelf::plaqueCount(shelves.first()), QStringLiteral("2026 \u00b7 2 plaques"));
        QCOMPARE(shelves.first().plaques.at(0).id, QStringLiteral("g-spanish"));
        // A reference into shelves, which is const and stays in scope until the row check below
        // has used it.
        const ClosedGoal &lisbon = shelves.first().plaques.at(1);
        QCOMPARE(lisbon.id, QStringLiteral("g-lisbon"));
        QCOMPARE(lisbon.engraving, QStringLiteral("Lisbon, paid in full"));
        QCOMPARE(lisbon.at, today());

        const QList<ClosedGoal> paused = WinsShelf::paused(after.closed);
        QCOMPARE(paused.size(), 1);
        QCOMPARE(paused.first().id, QStringLiteral("g-10k"));
        QCOMPARE(paused.first().engraving, QString()); // a paused goal gets no engraving

        const auto row = WinsRowText::make(after.counts.done, after.counts.paused, after.closed, after.today);
        QVERIFY(row);
        QVERIFY(row->text.startsWith(QStringLiteral("Latest: ") + lisbon.title + QStringLiteral(", ")));
        // g-10k was closed after g-lisbon, but pausing is not a win, so the row still points to
        // g-lisbon.
        QCOMPARE(row->latestGoalId, std::optional<QString>(QStringLiteral("g-lisbon")));
    }

    void reopeningAndTheCap()
    {
        QVERIFY(send(GoalWrites::close(QStringLiteral("g-10k"), QStringLiteral("paused"), std::nullopt, std::nullopt,
                                       std::nullopt))
                    .ok());
        // At the cap a paused goal cannot come back.
        QJsonObject &payload = h->state().payload(QStringLiteral("crew"));
        // value() returns a copy, so the changed counts must be inserted back into the payload to
        // take effect. The copy is made after the pause, so writing the whole object back does not
        // bring older counts with it.
        QJsonObject counts = payload.value(QLatin1String("counts")).toObject();
        counts.insert(QStringLiteral("max"), 2);
        payload.insert(QStringLiteral("counts"), counts);
        const auto refused = send(GoalWrites::reopen(QStringLiteral("g-10k")));
        QVERIFY(!refused.ok());
        QCOMPARE(refused.error().reason(), QStringLiteral("full"));
        // The limit is read back through a normal fetch, which shows that the edited maximum of 2
        // reached the reader and supplies the number in the sentence.
        QCOMPARE(GoalCloseCopy::atGoalLimit(crew().counts.max),
                 QStringLiteral("You have 2 goals. Finish or pause one to resume this one."));

        // The same reopen call now goes through, so the cap alone was holding it back. The goal
        // must leave the paused list and the count must fall to 0.
        counts.insert(QStringLiteral("max"), 12);
        payload.insert(QStringLiteral("counts"), counts);
        QVERIFY(send(GoalWrites::reopen(QStringLiteral("g-10k"))).ok());
        const HomePayload after = crew();
        QVERIFY(after.goal(QStringLiteral("g-10k")));
        QVERIFY(WinsShelf::paused(after.closed).isEmpty());
        QCOMPARE(after.counts.paused, 0);
    }

    // Nothing is sent here; isSendable judges the write alone. A malformed goal id or nonce fails,
    // while faces names no goal and passes.
    void writesWithoutAGoalAreNotSent()
    {
        QVERIFY(!GoalWrites::isSendable(GoalWrites::close(QStringLiteral("G bad"), QStringLiteral("done"), std::nullopt,
                                                          std::nullopt, std::nullopt)));
        QVERIFY(GoalWrites::isSendable(GoalWrites::faces(true)));
        QVERIFY(!GoalWrites::isSendable(GoalWrites::create(QStringLiteral("Run"), QStringLiteral("n_bad"))));
        QVERIFY(GoalWrites::isSendable(GoalWrites::create(QStringLiteral("Run"), NewGoalNonceShape)));
    }

private:
    // "n-" followed by twelve letters, a form that isSendable accepts, in contrast to "n_bad"
    // above.
    static inline const QString NewGoalNonceShape = QStringLiteral("n-abcdefghijkl");
};

VEZARU_TEST_MAIN(TestGoalClosing)
#include "tst_goalclosing.moc"
