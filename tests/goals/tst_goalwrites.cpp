// Goal step edits end to end: through the service client to the stand-in,
// and on a scripted server that answers out of turn.
#include "StandinServer.h"
#include "TaskWait.h"
#include "TestHttpServer.h"
#include "TestMain.h"
#include "goals/GoalHelperWrites.h"
#include "goals/GoalWriteSend.h"
#include "net/APIClient.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QTest>

#include <algorithm>
#include <memory>

using Response = TestHttpServer::Response;
using Value = StepChange::Value;

Q_DECLARE_METATYPE(APIError)
Q_DECLARE_METATYPE(SaveResult)
Q_DECLARE_METATYPE(GoalWrite)

namespace {

// A pool that counts the requests handed to it, at the moment they are made.
class IssueCountingManager : public QNetworkAccessManager
{
public:
    // The manager is created inside the client's makeManager callback, so the test keeps no
    // pointer to it and reads the count through its own share.
    explicit IssueCountingManager(std::shared_ptr<int> issued) : m_issued(std::move(issued)) { }

protected:
    // QNetworkAccessManager sends its get, post and other requests through this virtual, which
    // makes it the one place to count them.
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        ++*m_issued;
        return QNetworkAccessManager::createRequest(op, request, data);
    }

private:
    std::shared_ptr<int> m_issued;
};

// The application model's side, as the hooks see it.
struct Screen
{
    QHash<QString, QString> shown; // task -> status on screen
    // What the user would have been told, in order. An empty list proves that a failure stayed
    // silent.
    QList<StepNotice> notices;
    // One entry per refresh, holding its "full" flag, so both the number and the kind of refreshes
    // can be checked.
    QList<bool> reconciles;
    // Counts each change applied to the screen, put-backs included. After one submit, a count
    // still at 1 therefore means that nothing was undone.
    int applied = 0;
    bool signedIn = true;
};

// The screen is taken by value so that the coroutine's frame holds its own share. A reference
// could dangle if the caller went away first.
QCoro::Task<void> countReconcile(std::shared_ptr<Screen> screen, bool full)
{
    screen->reconciles.append(full);
    co_return;
}

// Each hook copies the shared pointer, so the screen lives as long as the hooks do. The signed-in
// flag is read afresh at every call, which lets a test sign out halfway through.
GoalWriteSend::SessionHooks hooksFor(const std::shared_ptr<Screen> &screen)
{
    GoalWriteSend::SessionHooks hooks;
    hooks.sessionCurrent = [screen] { return screen->signedIn; };
    hooks.applyToGoals = [screen](const StepChange &c) {
        ++screen->applied;
        screen->shown.insert(c.taskId, c.to.text);
    };
    hooks.refreshGoals = [screen](bool full) { return countReconcile(screen, full); };
    hooks.showNotice = [screen](const StepNotice &n) { screen->notices.append(n); };
    return hooks;
}

// The new status comes before the old one, both in the arguments and in the change: "done", "open"
// means from open to done.
StepChange statusChange(const QString &goal, const QString &task, const QString &to, const QString &from)
{
    return {goal, task, Value::status(to), Value::status(from)};
}

// The guarded pointer is copied into the coroutine and checked first, so edits that are already
// gone simply count as settled.
QCoro::Task<void> settle(QPointer<GoalEdits> edits)
{
    if (edits)
        co_await edits->settled();
}

QCoro::Task<SaveResult> resultOf(GoalEdits::EditRef edit)
{
    co_return co_await edit->result();
}

QJsonObject taskIn(StandinServer &server, const QString &goal, const QString &task)
{
    const QJsonArray plans
        = server.state().servedPayload(QStringLiteral("goals")).value(QLatin1String("goals")).toArray();
    for (const QJsonValue &plan : plans) {
        if (plan.toObject().value(QLatin1String("id")).toString() != goal)
            continue;
        for (const QJsonValue &t : plan.toObject().value(QLatin1String("tasks")).toArray())
            if (t.toObject().value(QLatin1String("id")).toString() == task)
                return t.toObject();
    }
    return {};
}

int writesLogged(StandinServer &server)
{
    int n = 0;
    for (const auto &entry : server.requestLog())
        if (entry.path == u"/api/dash/goal-task-set")
            ++n;
    return n;
}

} // namespace

class TestGoalWrites : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<StandinServer> standin;
    std::unique_ptr<APIClient> client;
    std::shared_ptr<Screen> screen;
    QPointer<GoalEdits> edits;

    void startStandin()
    {
        clock = std::make_unique<ManualClock>(QDateTime(QDate(2025, 7, 15), QTime(8, 0), Qt::UTC),
                                              QTimeZone("Europe/London"));
        standin = std::make_unique<StandinServer>(clock.get());
        // Port 0 asks the system for any free port, so runs side by side do not collide.
        QVERIFY2(standin->listen(0), qPrintable(standin->errorString()));
        const QString token = standin->state().seededSeatToken();
        client = std::make_unique<APIClient>(standin->baseUrl(), [token] { return token; });
        screen = std::make_shared<Screen>();
        edits = GoalWriteSend::makeSessionEdits(client.get(), hooksFor(screen));
    }

private Q_SLOTS:
    void failuresBecomeSaveResults_data()
    {
        QTest::addColumn<APIError>("error");
        QTest::addColumn<SaveResult>("result");
        const SaveResult refused = SaveResult::notSaved(NotSavedReason::Refused);
        QTest::newRow("conflict") << APIError::conflict("Moved.") << refused;
        QTest::newRow("rejected") << APIError::rejected("bad-id") << refused;
        // A server error, an unreadable answer or no answer leaves open whether the write took
        // effect, so the result is "unknown" and not "not saved".
        QTest::newRow("server") << APIError::server(503) << SaveResult::unknown();
        QTest::newRow("decoding") << APIError::decoding("x") << SaveResult::unknown();
        QTest::newRow("unauthorized") << APIError::unauthorized() << refused;
        QTest::newRow("rate limited") << APIError::rateLimited() << refused;
        QTest::newRow("offline") << APIError::offline() << SaveResult::notSaved(NotSavedReason::Offline);
        QTest::newRow("unreachable") << APIError::unreachable() << SaveResult::unknown();
    }
    void failuresBecomeSaveResults()
    {
        QFETCH(APIError, error);
        QFETCH(SaveResult, result);
        QCOMPARE(SaveResult::from(error), result);
    }

    void cleanup()
    {
        delete edits.data();
        client.reset();
        standin.reset();
        clock.reset();
    }

    void tickingAStepReachesTheService()
    {
        startStandin();
        auto edit = edits->submit(statusChange("g-launch", "t-staging", "done", "open"));
        // Read with no waiting in between: submit() shows the change at once, before any answer.
        QCOMPARE(screen->shown.value("t-staging"), QStringLiteral("done"));
        QCOMPARE(awaitTask(resultOf(edit)), SaveResult::saved());
        awaitTask(settle(edits));
        QCOMPARE(taskIn(*standin, "g-launch", "t-staging").value("status").toString(), QStringLiteral("done"));
        QVERIFY(screen->notices.isEmpty());
        // After a clean save there is one refresh, and it is not a full one.
        QCOMPARE(screen->reconciles, QList<bool>{false});
        // The home payload no longer offers the ticked step.
        const QJsonArray items
            = standin->state().servedPayload("crew").value("chief").toObject().value("items").toArray();
        for (const QJsonValue &item : items)
            QVERIFY(item.toObject().value("taskId").toString() != u"t-staging");
    }

    void aRefusedSaveIsPutBack()
    {
        startStandin();
        // The screen goes to "done" at submit and back to "open" on the refusal. The old status
        // can only come from the change itself, as the screen held nothing for this step before.
        auto edit = edits->submit(statusChange("g-launch", "t-gone", "done", "open"));
        QCOMPARE(awaitTask(resultOf(edit)), SaveResult::notSaved(NotSavedReason::Refused));
        awaitTask(settle(edits));
        QCOMPARE(screen->shown.value("t-gone"), QStringLiteral("open"));
        QCOMPARE(screen->notices, QList<StepNotice>{StepNotice::notSaved(NotSavedReason::Refused)});
        // A failed save asks for a full refresh, where a good one asks for the lighter kind.
        QCOMPARE(screen->reconciles, QList<bool>{true});
    }

    void malformedIdsAreNeverSent_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<QString>("task");
        QTest::newRow("goal id with a path") << "../role"
                                             << "t-notes";
        // A bar also separates the parts of a write key such as "goal state|g-a", so an id may not
        // contain one.
        QTest::newRow("goal id with a bar") << "g-launch|t"
                                            << "notes";
        QTest::newRow("empty step") << "g-launch"
                                    << "";
    }
    void malformedIdsAreNeverSent()
    {
        QFETCH(QString, goal);
        QFETCH(QString, task);
        startStandin();
        auto edit = edits->submit(statusChange(goal, task, "done", "open"));
        QCOMPARE(awaitTask(resultOf(edit)), SaveResult::notSaved(NotSavedReason::Refused));
        // The caller sees the same result as for a refusal by the service, so only the empty log
        // shows that the edit was stopped before sending.
        QCOMPARE(writesLogged(*standin), 0);
    }

    // Only a sendable write leaves the client: a create needs a valid nonce,
    // the person-wide "faces" needs no goal, every other write needs its ids.
    void onlySendableWritesLeave_data()
    {
        QTest::addColumn<GoalWrite>("write");
        QTest::addColumn<bool>("sent");
        QTest::newRow("create with a nonce") << GoalWrites::create("Run", "n-abcdefghijkl") << true;
        QTest::newRow("create with a bad nonce") << GoalWrites::create("Run", "n_bad") << false;
        QTest::newRow("create without a nonce") << GoalWrites::create("Run", "") << false;
        QTest::newRow("faces without a goal") << GoalWrites::faces(true) << true;
        QTest::newRow("helper op") << GoalWrites::helperOp("keep", "g-launch") << true;
        QTest::newRow("helper op without a goal") << GoalWrites::helperOp("keep", "") << false;
        QTest::newRow("close of a path") << GoalWrites::close("../role", "done", std::nullopt, std::nullopt,
                                                              std::nullopt)
                                         << false;
    }
    void onlySendableWritesLeave()
    {
        QFETCH(GoalWrite, write);
        QFETCH(bool, sent);
        startStandin();
        const QString path = write.path();
        const auto answer = awaitTask(GoalWriteSend::send(client.get(), write));
        // The log is searched by path because the answer alone does not show whether the request
        // went out.
        const auto &log = standin->requestLog();
        const bool reached
            = std::any_of(log.begin(), log.end(), [&path](const auto &entry) { return entry.path == path; });
        QCOMPARE(reached, sent);
        // The reason "bad-id" is set on the client's side, as the check above has just shown that
        // no request arrived.
        if (!sent)
            QCOMPARE(answer.error().reason(), QStringLiteral("bad-id"));
    }

    // A save that lands after sign-out must not touch the next person's goals.
    void aSaveLandingAfterSignOutChangesNothing()
    {
        startStandin();
        standin->scriptReply(QStringLiteral("/api/dash/goal-task-set"), 409,
                             QByteArray(R"({"reason":"conflict","error":"Moved on."})"));
        // Connected before submit() so that the first request cannot be missed. The flag falls
        // once the save has been sent and before its answer is handled.
        connect(standin.get(), &StandinServer::requestServed, this, [this](const StandinServer::LogEntry &entry) {
            if (entry.path == u"/api/dash/goal-task-set")
                screen->signedIn = false; // signed out while the answer travels
        });
        auto edit = edits->submit(statusChange("g-launch", "t-staging", "done", "open"));
        QCOMPARE(screen->applied, 1);
        // The caller still learns how the save ended; only the screen, the notices and the refresh
        // are left alone.
        QCOMPARE(awaitTask(resultOf(edit)), SaveResult::notSaved(NotSavedReason::Refused));
        awaitTask(settle(edits));
        QCOMPARE(writesLogged(*standin), 1);
        QCOMPARE(screen->applied, 1); // nothing put back
        QVERIFY(screen->notices.isEmpty());
        QVERIFY(screen->reconciles.isEmpty());
    }

    void noSaveIsSentOnceSignedOut()
    {
        startStandin();
        screen->signedIn = false;
        auto edit = edits->submit(statusChange("g-launch", "t-staging", "done", "open"));
        QCOMPARE(awaitTask(resultOf(edit)), SaveResult::notSaved(NotSavedReason::Refused));
        QCOMPARE(writesLogged(*standin), 0);
        // Signed out from the start, the change is not even shown, unlike in the test above, where
        // it was applied once.
        QCOMPARE(screen->applied, 0);
    }

    // Ticks, unticks and ticks again while the first answer is held on the
    // wire, then fails: the failure of an older save never undoes the newer change.
    void lateOldAnswerNeverUndoesANewerChange()
    {
        TestHttpServer server;
        QVERIFY(server.listen());
        const QByteArray path("/api/dash/goal-task-set");
        // Answers are used in the order they are queued. The refusal is held back until release(),
        // which keeps the first save open while the two newer ones wait.
        server.enqueue(path, Response::json(409, R"({"reason":"conflict","error":"Moved."})").holdHead());
        server.enqueue(path, Response::json(200, R"({"ok":true})"));
        server.enqueue(path, Response::json(200, R"({"ok":true})"));
        auto issued = std::make_shared<int>(0);
        APIClient::Options options;
        options.makeManager = [issued] { return new IssueCountingManager(issued); };
        APIClient wire(
            server.baseUrl(), [] { return QStringLiteral("tok"); }, options);
        // This test has its own server, client, screen and edits. The local screen hides the
        // member of the same name, and cleanup() finds the members empty.
        auto screen = std::make_shared<Screen>();
        QPointer<GoalEdits> local = GoalWriteSend::makeSessionEdits(&wire, hooksFor(screen));

        const StepChange tick = statusChange("g-home", "t-1", "done", "open");
        // Three changes to one step, done, open, done, are queued before any answer can arrive.
        local->submit(tick);
        local->submit(tick.reversed());
        local->submit(tick);
        QVERIFY(QTest::qWaitFor([&] { return server.requestCount() >= 1; }, 3000));
        // The others wait for their turn: counted where requests are made, not
        // where they arrive, so one made late cannot slip past.
        QCOMPARE(*issued, 1);
        QCOMPARE(server.requestCount(), 1);
        server.release();
        awaitTask(settle(local));

        QCOMPARE(server.requestCount(), 3);
        QStringList sent;
        for (const auto &request : server.requests())
            sent.append(QString::fromUtf8(request.body));
        // Comparing whole bodies fixes the order of sending too: none of the three saves is
        // skipped or merged, although the last repeats the first.
        QCOMPARE(sent,
                 (QStringList{R"({"fields":{"status":"done"},"goalId":"g-home","taskId":"t-1"})",
                              R"({"fields":{"status":"open"},"goalId":"g-home","taskId":"t-1"})",
                              R"({"fields":{"status":"done"},"goalId":"g-home","taskId":"t-1"})"}));
        QCOMPARE(screen->shown.value("t-1"), QStringLiteral("done"));
        // One for each submit. Putting the failed first save back would have made a fourth and
        // left "open" on the screen.
        QCOMPARE(screen->applied, 3);
        QVERIFY(screen->notices.isEmpty());
        QCOMPARE(screen->reconciles, QList<bool>{true}); // one full reconcile after the failure
        // The edits work through the local client, so they are deleted before it goes out of
        // scope.
        delete local.data();
    }
};

VEZARU_TEST_MAIN(TestGoalWrites)
#include "tst_goalwrites.moc"
