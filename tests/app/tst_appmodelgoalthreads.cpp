#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/conversation/ConversationArea.h"
#include "app/goals/GoalsArea.h"
#include "app/home/HomeArea.h"
#include "app/signin/SignInArea.h"
#include "conversation/ChatSession.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <algorithm>

// Moving between the layouts and goal pages, and each goal page's own
// conversation with its poller, against the stand-in.
class TestAppModelGoalThreads : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    AppModel &model() { return *f->model; }
    StandinServer &server() { return *f->server; }
    static inline const QString threadPath = QStringLiteral("/api/dash/goal-thread");
    // A goal page reads its thread every 5 s; written out, so a changed pace shows here.
    static constexpr double goalPace = 5;

    // Runs the goal page's first pass and waits for its answer.
    void openAndSettle(const QString &goal, int expectedReads)
    {
        model().goalsArea()->openGoalThread(goal);
        QVERIFY(settleUntil([&] {
            return countRequests(server(), threadPath) == expectedReads && !model().goalsArea()->goalThread(goal)->isLoading();
        }));
    }
    // Runs the next pass and waits until its answers are in, so no read is
    // still open while the clock moves on.
    void passAndSettle(int expectedReads, const QString &goal)
    {
        advanceSettled(*f->clock, goalPace + 0.1, 0.5);
        QVERIFY(settleUntil([&] {
            return countRequests(server(), threadPath) == expectedReads && !model().goalsArea()->goalThread(goal)->isLoading()
                && !model().goals()->isLoading() && !model().crew()->isLoading();
        }));
    }

private Q_SLOTS:
    void init() { f = std::make_unique<AppModelFixture>(); }
    void cleanup() { f.reset(); }

    void talkAndOpenChiefFollowTheLayout()
    {
        f->signIn();
        // Tab layout: the Talk tab, and no prefill clears a waiting one.
        model().setHomeAvailable(false);
        model().setShowAccount(true);
        model().talk(QStringLiteral("Plan my week"));
        QCOMPARE(model().selectedTab(), AppTab::Talk);
        QCOMPARE(model().conversation()->prefill(), std::optional<QString>(QStringLiteral("Plan my week")));
        QVERIFY(!model().showAccount());
        model().talk();
        QVERIFY(!model().conversation()->prefill());

        // Home layout: the chief page alone; no prefill leaves the field and the focus off.
        model().setHomeAvailable(true);
        model().conversation()->setPrefill(QStringLiteral("kept"));
        model().setChiefFocus(true);
        model().setRoute({Route::goal(QStringLiteral("g-launch")), Route::goal(QStringLiteral("g-10k"))});
        model().talk();
        QCOMPARE(model().route(), QList<Route>{Route::chief()});
        QCOMPARE(model().conversation()->prefill(), std::optional<QString>(QStringLiteral("kept")));
        QVERIFY(!model().chiefFocus());
        // A prefill takes the focus even when none was asked for.
        model().setSheet(HomeSheet::of(HomeSheet::Kind::Wins));
        model().openChief(QStringLiteral("Ask about Lisbon"), false);
        QVERIFY(model().chiefFocus());
        QVERIFY(!model().sheet());
        QCOMPARE(model().conversation()->prefill(), std::optional<QString>(QStringLiteral("Ask about Lisbon")));
    }

    void openGoalStacksPagesAndTracksTheZoom()
    {
        model().setSheet(HomeSheet::of(HomeSheet::Kind::Wins));
        model().openGoal(QStringLiteral("g-launch"), true);
        QCOMPARE(model().zoomSource(), std::optional<QString>(QStringLiteral("g-launch")));
        QVERIFY(!model().sheet());
        model().openGoal(QStringLiteral("g-10k"), false);
        QVERIFY(!model().zoomSource());
        QCOMPARE(
            model().route(),
            (QList<Route>{Route::goal(QStringLiteral("g-launch")), Route::goal(QStringLiteral("g-10k"))}));
        model().openNewGoal();
        QCOMPARE(model().sheet(), std::optional(HomeSheet::of(HomeSheet::Kind::NewGoal)));
    }

    void lookupsFindNothingBeforeLoadingOrAfterSignOut()
    {
        const auto nothing = [this] {
            return !model().approval(QStringLiteral("dr-7f3a1c")) && !model().crewGoal(QStringLiteral("g-launch"))
                && !model().goalPlan(QStringLiteral("g-launch")) && model().home()->facesOn() && !model().approvalsConfirmed();
        };
        QVERIFY(nothing());
        f->signIn();
        QVERIFY(model().approval(QStringLiteral("dr-7f3a1c")));
        QCOMPARE(model().crewGoal(QStringLiteral("g-lisbon"))->id, QStringLiteral("g-lisbon"));
        QCOMPARE(model().goalPlan(QStringLiteral("g-10k"))->id, QStringLiteral("g-10k"));
        QVERIFY(!model().goalPlan(QStringLiteral("g-none")));
        QVERIFY(model().approvalsConfirmed());
        awaitTask(model().signOut(false));
        QVERIFY(nothing());
    }

    void aGoalPageAsksForItsOpeningOnceAndWidensEveryThirdPass()
    {
        f->signIn();
        const QString goal = QStringLiteral("g-launch");
        server().clearRequestLog();
        openAndSettle(goal, 1);
        QCOMPARE(countQueried(server(), threadPath, QStringLiteral("open=1")), 1);
        QVERIFY(model().goalsArea()->goalThread(goal)->value());
        QCOMPARE(model().goalsArea()->goalThread(goal), model().goalsArea()->goalThread(goal)); // made once

        passAndSettle(2, goal);
        QCOMPARE(countQueried(server(), threadPath, QStringLiteral("open=1")), 1);
        QCOMPARE(countRequests(server(), QStringLiteral("/api/dash/goals")), 0);
        passAndSettle(3, goal);
        QCOMPARE(countRequests(server(), QStringLiteral("/api/dash/crew")), 1);
        QCOMPARE(countRequests(server(), QStringLiteral("/api/dash/goals")), 1);

        // Opening again while the poller runs restarts it without the opening query.
        openAndSettle(goal, 4);
        QCOMPARE(countQueried(server(), threadPath, QStringLiteral("open=1")), 1);

        // Leaving stops it; the store stays for the next visit.
        ThreadStore *kept = model().goalsArea()->goalThread(goal);
        model().goalsArea()->stopGoalPolling(goal);
        QVERIFY(!model().goalsArea()->isPollingGoal(goal));
        advanceSettled(*f->clock, 3 * goalPace, 0.5);
        // A pass the clock woke has started its read by now: it would still be
        // loading, or be counted.
        QVERIFY(!kept->isLoading());
        QCOMPARE(countRequests(server(), threadPath), 4);
        QCOMPARE(model().goalsArea()->goalThread(goal), kept);
        // A new visit asks for the opening again.
        openAndSettle(goal, 5);
        QCOMPARE(countQueried(server(), threadPath, QStringLiteral("open=1")), 2);
    }

    void aLockedWindowPollsNothingButKeepsTheRhythm()
    {
        f->signIn();
        server().clearRequestLog();
        model().setLocked(true);
        model().goalsArea()->openGoalThread(QStringLiteral("g-lisbon"));
        for (int pass = 0; pass < 3; ++pass)
            advanceSettled(*f->clock, goalPace + 0.1, 0.5);
        // Each pass ran: a read it made would be loading or counted.
        QVERIFY(!model().goalsArea()->goalThread(QStringLiteral("g-lisbon"))->isLoading());
        QCOMPARE(countRequests(server(), threadPath), 0);
        model().setLocked(false);
        passAndSettle(1, QStringLiteral("g-lisbon"));
        // The opening query waits for the first read that is really made.
        QCOMPARE(countQueried(server(), threadPath, QStringLiteral("open=1")), 1);
    }

    void failedReadsBackOff()
    {
        f->signIn();
        server().clearRequestLog();
        server().scriptReply(threadPath + QStringLiteral("?goal=g-10k&open=1"), 500, "{}");
        openAndSettle(QStringLiteral("g-10k"), 1);
        QVERIFY(model().goalsArea()->goalThread(QStringLiteral("g-10k"))->lastError());
        // After a failure the next pass waits twice as long (plus a little jitter).
        advanceSettled(*f->clock, goalPace + 0.1, 0.5);
        QVERIFY(!model().goalsArea()->goalThread(QStringLiteral("g-10k"))->isLoading());
        QCOMPARE(countRequests(server(), threadPath), 1);
        advanceSettled(*f->clock, goalPace + 0.5, 0.5);
        QVERIFY(settleUntil([&] { return countRequests(server(), threadPath) == 2; }));
    }

    void oddGoalIdsStayInsideTheirQueryItem()
    {
        f->signIn();
        server().clearRequestLog();
        const QString odd = QStringLiteral("g-1&goal=g-launch#x/../y");
        model().goalsArea()->openGoalThread(odd);
        QVERIFY(settleUntil([&] { return countRequests(server(), threadPath) == 1; }));
        // The last thread read, whatever the poll loops asked for after it.
        const auto log = server().requestLog();
        const auto read = std::find_if(log.crbegin(), log.crend(), [&](const auto &entry) { return entry.path == threadPath; });
        QVERIFY(read != log.crend());
        const QUrlQuery query(read->query);
        QCOMPARE(query.allQueryItemValues(QStringLiteral("goal"), QUrl::FullyDecoded), QStringList{odd});
        // Nor do they reach into another settings group.
        model().goalsArea()->markGoalSeen(odd, f->clock->now());
        QCOMPARE(model().goalsArea()->goalSeen(odd), f->clock->now());
        const QStringList seen = f->defaults->allKeys().filter(QStringLiteral("goalSeen"));
        QCOMPARE(seen.size(), 1);
        QVERIFY(!seen.first().contains(u'/'));
    }

    void aNewSessionNeverReadsThroughTheOldOne()
    {
        f->signIn();
        const QString goal = QStringLiteral("g-launch");
        server().clearRequestLog();
        openAndSettle(goal, 1);
        QPointer<ThreadStore> old(model().goalsArea()->goalThread(goal));
        QPointer<ChatSession> oldChat(model().goalsArea()->goalChat(goal));
        QCOMPARE(old->api(), model().api());

        awaitTask(model().signOut(false));
        QVERIFY(!old && !oldChat);
        QVERIFY(!model().goalsArea()->isPollingGoal(goal));
        server().clearRequestLog();
        advanceSettled(*f->clock, 2 * goalPace, 0.5);
        // A poller left over would read through the goal's store of now (made
        // here when none was): loading or counted.
        QVERIFY(!model().goalsArea()->goalThread(goal)->isLoading());
        QCOMPARE(countRequests(server(), threadPath), 0);

        // Signed out, a goal's thread reads without a token.
        ThreadStore *signedOut = model().goalsArea()->goalThread(goal);
        QVERIFY(signedOut->api());
        awaitTask(signedOut->refresh());
        QVERIFY(!server().requestLog().constLast().bearer);

        f->signIn();
        ThreadStore *fresh = model().goalsArea()->goalThread(goal);
        QCOMPARE(fresh->api(), model().api());
        QCOMPARE(fresh->client(), model().session()->client);
        QVERIFY(awaitTask(fresh->refresh()));
        QVERIFY(model().signedIn());
    }

    void anUnauthorizedThreadReadEndsTheSession()
    {
        f->signIn();
        server().scriptReply(threadPath + QStringLiteral("?goal=g-launch&open=1"), 401, "{}");
        model().goalsArea()->openGoalThread(QStringLiteral("g-launch"));
        QVERIFY(settleUntil([&] { return !model().signedIn(); }));
        QCOMPARE(model().signInArea()->noticeText(), std::optional<QString>(APIError::unauthorized().message()));
        QVERIFY(!model().goalsArea()->isPollingGoal(QStringLiteral("g-launch")));
    }

    void sendingToAGoalPostsItsCaptureThenReadsTheThread()
    {
        f->signIn();
        server().clearRequestLog();
        model().setLocked(true);
        awaitTask(model().goalsArea()->sendToGoal(QStringLiteral("g-launch"), QStringLiteral("Any news?")));
        QCOMPARE(countRequests(server(), QStringLiteral("/api/dash/capture")), 0);
        model().setLocked(false);
        awaitTask(model().goalsArea()->sendToGoal(QStringLiteral("g-launch"), QStringLiteral("Any news?")));
        QCOMPARE(countRequests(server(), QStringLiteral("/api/dash/capture")), 1);
        QCOMPARE(countRequests(server(), threadPath), 1);
        const ThreadStore *thread = model().goalsArea()->goalThread(QStringLiteral("g-launch"));
        QVERIFY(thread->value());
        bool found = false;
        for (const ThreadRow &row : thread->value()->items)
            found = found || row.text == QLatin1String("Any news?");
        QVERIFY(found);
    }

    void goalSeenTimesBelongToOneClient()
    {
        const QString goal = QStringLiteral("g-launch");
        const QDateTime at = QDateTime::fromSecsSinceEpoch(1'765'000'500, Qt::UTC);
        model().goalsArea()->markGoalSeen(goal, at);
        QVERIFY(!model().goalsArea()->goalSeen(goal));
        QVERIFY(f->defaults->allKeys().filter(QStringLiteral("goalSeen")).isEmpty());

        f->signIn();
        QVERIFY(!model().goalsArea()->goalSeen(goal));
        model().goalsArea()->markGoalSeen(goal, at);
        QCOMPARE(model().goalsArea()->goalSeen(goal), at);
        // Another client of the same person keeps its own time.
        f->defaults->setValue(QStringLiteral("vezaru.goalSeen.c-other.") + goal, 5.0);
        QCOMPARE(model().goalsArea()->goalSeen(goal), at);
        // A value that is not a number counts as none.
        f->defaults->setValue(QStringLiteral("vezaru.goalSeen.c-ada.") + goal, QStringLiteral("soon"));
        QVERIFY(!model().goalsArea()->goalSeen(goal));
    }
};

VEZARU_TEST_MAIN(TestAppModelGoalThreads)
#include "tst_appmodelgoalthreads.moc"
