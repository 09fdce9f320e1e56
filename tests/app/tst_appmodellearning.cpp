#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/conversation/ConversationArea.h"
#include "app/learning/LearningArea.h"
#include "conversation/ChatSession.h"

#include <QTest>

// The learned, rules, skills and trust pages' calls, through the area the model hands its session.
class TestAppModelLearning : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    AppModel &model() { return *f->model; }
    LearningArea &learning() { return *f->model->learning(); }
    StandinServer &server() { return *f->server; }

    // Matches by path prefix, whatever the endpoint, so zero means that no /api/dash/ request at
    // all was made since the log was last cleared. Requests on other paths do not count.
    int dashRequests() const
    {
        int count = 0;
        for (const auto &entry : f->server->requestLog())
            count += entry.path.startsWith(QLatin1String("/api/dash/")) ? 1 : 0;
        return count;
    }

private Q_SLOTS:
    void init() { f = std::make_unique<AppModelFixture>(); }
    void cleanup() { f.reset(); }

    void nothingIsSentWhileLockedOrSignedOut_data()
    {
        QTest::addColumn<bool>("signIn");
        QTest::newRow("signed out") << false;
        QTest::newRow("locked") << true;
    }

    void nothingIsSentWhileLockedOrSignedOut()
    {
        QFETCH(bool, signIn);
        if (signIn) {
            f->signIn();
            model().setLocked(true);
        }
        // Cleared only after signing in and locking, because those steps may send requests of
        // their own and would spoil the zero expected below.
        server().clearRequestLog();
        QVERIFY(!awaitTask(learning().fetchMemoryFacts()));
        QVERIFY(!awaitTask(learning().sendMemoryStage(QStringLiteral("ms-01"), true)));
        QVERIFY(!awaitTask(learning().fetchTrustRecord(30)));
        QVERIFY(!awaitTask(learning().fetchTrustKey()));
        QVERIFY(!awaitTask(learning().fetchCorrectionRules()));
        QVERIFY(!awaitTask(learning().sendCorrectionRule(QStringLiteral("r-1"), true)));
        QVERIFY(!awaitTask(learning().fetchTaughtSkills()));
        QVERIFY(!awaitTask(learning().sendTaughtSkill(TaughtSkillsPayload::toggleBody(QStringLiteral("s"), true))));
        // The outcome of this call is read from its effects, the request count and the selected
        // tab, and not from a return value.
        awaitTask(learning().askToForget(QStringLiteral("I like tea")));
        QCOMPARE(dashRequests(), 0);
        // Locked, forget opens nothing; signed out it can only open the conversation.
        QCOMPARE(model().selectedTab(), signIn ? AppTab::Today : AppTab::Talk);
    }

    // Turns down the single staged note and reads the list again, which goes from one entry to
    // none. The first answer stays in facts, so its id can be sent a second time after the note
    // has left the list.
    void memoryNotesAreReadAndDecided()
    {
        f->signIn();
        const auto facts = awaitTask(learning().fetchMemoryFacts());
        QVERIFY(facts);
        QCOMPARE(facts->staged.size(), 1);
        server().clearRequestLog();
        // An empty id has to be stopped before the network. The false result alone could also come
        // from a refusal by the server, so the request count is checked with it.
        QVERIFY(!awaitTask(learning().sendMemoryStage(QString(), true)));
        QCOMPARE(dashRequests(), 0);
        QVERIFY(awaitTask(learning().sendMemoryStage(facts->staged.first().id, false)));
        QVERIFY(awaitTask(learning().fetchMemoryFacts())->staged.isEmpty());
        // Already decided: the service refuses and the page hears false.
        QVERIFY(!awaitTask(learning().sendMemoryStage(facts->staged.first().id, true)));
    }

    // The rows fail at different depths: valid JSON without the expected content, a body that is
    // not JSON although the status is 200, and a readable error with status 403. The caller gets
    // the same empty result for all three.
    void unreadableAnswersGiveNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no data") << 200 << QByteArray(R"({"ok":true})");
        QTest::newRow("not json") << 200 << QByteArray("<html>");
        QTest::newRow("refused") << 403 << QByteArray(R"({"reason":"nope","error":"No."})");
    }

    void unreadableAnswersGiveNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        f->signIn();
        server().scriptReply(QStringLiteral("/api/dash/memory-facts"), status, body);
        QVERIFY(!awaitTask(learning().fetchMemoryFacts()));
        server().scriptReply(QStringLiteral("/api/dash/correction-rules"), status, body);
        QVERIFY(!awaitTask(learning().fetchCorrectionRules()));
    }

    // Only 30 and 90 are sent as given. Other values become 30 and are not rounded to the nearer
    // choice: 365 is asked as days=30, although 90 would be closer.
    void theActivityRecordCoversThirtyOrNinetyDays_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("asked");
        QTest::newRow("7") << 7 << "days=30";
        QTest::newRow("30") << 30 << "days=30";
        QTest::newRow("90") << 90 << "days=90";
        QTest::newRow("365") << 365 << "days=30";
    }

    void theActivityRecordCoversThirtyOrNinetyDays()
    {
        QFETCH(int, days);
        QFETCH(QString, asked);
        f->signIn();
        server().clearRequestLog();
        const auto record = awaitTask(learning().fetchTrustRecord(days));
        QVERIFY(record && !record->isEmpty());
        // The period is checked in the query that arrived, since the returned record alone would
        // not show which one was asked for. The count of 1 also rules out a repeated request.
        QCOMPARE(countQueried(server(), QStringLiteral("/api/dash/trust-export"), asked), 1);
        QVERIFY(awaitTask(learning().fetchTrustKey()));
    }

    void rulesAndSkillsGoThroughTheModel()
    {
        f->signIn();
        const auto rules = awaitTask(learning().fetchCorrectionRules());
        QVERIFY(rules && !rules->rules.isEmpty());
        // A rule needs an id. An empty one gives false here, while the id taken from the fetched
        // list is accepted on the next line.
        QVERIFY(!awaitTask(learning().sendCorrectionRule(QString(), true)));
        QVERIFY(awaitTask(learning().sendCorrectionRule(rules->rules.first().id, false)));
        const auto skills = awaitTask(learning().fetchTaughtSkills());
        QVERIFY(skills && !skills->skills.isEmpty());
        // A skill is addressed by its slug inside the body that toggleBody builds, whereas a rule
        // is sent as an id and a flag.
        QVERIFY(awaitTask(learning().sendTaughtSkill(TaughtSkillsPayload::toggleBody(skills->skills.first().slug, false))));
    }

    void forgetAsksInTheConversationThenOpensIt()
    {
        f->signIn();
        model().setHomeAvailable(false);
        server().clearRequestLog();
        // With nothing to forget the call has no effect: no request goes out and the tab stays on
        // Today.
        awaitTask(learning().askToForget(QString()));
        QCOMPARE(dashRequests(), 0);
        QCOMPARE(model().selectedTab(), AppTab::Today);

        awaitTask(learning().askToForget(QStringLiteral("that I live in Porto")));
        QCOMPARE(countRequests(server(), QStringLiteral("/api/dash/capture")), 1);
        QCOMPARE(model().chat()->outgoing().constLast().text, QStringLiteral("forget that I live in Porto"));
        QCOMPARE(model().selectedTab(), AppTab::Talk);
        // The sentence has already been sent, so it must not also wait in the input as a prefill,
        // where it could be sent twice.
        QVERIFY(!model().conversation()->prefill());
    }
};

VEZARU_TEST_MAIN(TestAppModelLearning)
#include "tst_appmodellearning.moc"
