/*
 * Drives the seat starter and the status poller as coroutine tasks over a fake person service,
 * with a manual clock in place of real time. The fake is loaded with answers, the task runs until
 * it sleeps, and the clock then jumps to the sleep's deadline, so fifteen minutes of polling pass
 * without waiting. Outcomes are checked together with request counts and elapsed milliseconds,
 * which pins down when each request went out and not just how the run ended. Cancel tests stop the
 * task either inside a wait or just after one. The last tests cover user-facing texts and the line
 * shown during setup.
 */
#include "TaskWait.h"
#include "TestMain.h"
#include "base/Clock.h"
#include "fakes/FakePersonService.h"
#include "session/SeatPoller.h"
#include "session/SeatStage.h"
#include "session/SeatStarter.h"

#include <QTest>

// Seat start and the status poll over the scripted person service, waiting on
// a manual clock.
namespace {

// Fills the reply in member order. The last member stays empty, and an omitted token is nullopt,
// which is different from a token that is present but blank.
SeatStatusReply reply(SeatStatus status, const QString &stage = {}, std::optional<QString> token = {})
{
    return SeatStatusReply{status, stage, std::move(token), std::nullopt};
}

// The one refusal the starter asks again after, so the retry tests build their scripts from it.
const SeatStartResult busy = SeatStartResult::refused(SeatRefusal::Busy);
// The trailing slash matters: the session built by the poller is expected to carry this address as
// text, slash included.
const QUrl baseURL("https://api.vezaru.example/");

// Runs the task to its end, moving the clock straight to each sleep's deadline.
template <typename T> T drive(QCoro::Task<T> &task, ManualClock &clock, int maxWakes = 2000)
{
    // The bound keeps a task that never ends from spinning here forever. The longest run in these
    // tests is 451 status requests with 450 sleeps between them, well under 2000 turns.
    for (int i = 0; i < maxWakes && !task.isReady(); ++i) {
        // Events go first so a woken coroutine can reach its next sleep. Looking at the clock
        // before that would find no deadline to jump to.
        QCoreApplication::processEvents();
        // The jump is the distance left, turned from milliseconds to seconds: with a deadline at
        // 10000 and 9900 elapsed, the clock moves 0.1 s. Landing exactly on deadlines is what
        // makes the elapsed time comparable to the millisecond.
        if (!task.isReady() && clock.pendingSleeps() > 0)
            clock.advance(double(clock.nextDeadlineMs() - clock.elapsedMs()) / 1000.0);
    }
    // Fetches the result, and also takes over if the loop ran out of turns before the task was
    // ready.
    return awaitTask(task);
}

// Lets the task run until it sleeps (or ends) without moving the clock.
template <typename T> void settle(QCoro::Task<T> &task, ManualClock &clock)
{
    // Stops at the first pending sleep, so a caller can move the clock knowing the wait has been
    // registered. Advancing earlier would make the sleep count from the later time and shift every
    // deadline after it. Twenty turns bound the case where the task does neither.
    for (int i = 0; i < 20 && !task.isReady() && clock.pendingSleeps() == 0; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// QTest stores data columns through Qt's metatype system and matches them by type between
// addColumn and QFETCH.
Q_DECLARE_METATYPE(APIError)
Q_DECLARE_METATYPE(SeatStarter::Outcome)
Q_DECLARE_METATYPE(SeatRefusal)

class TestSeatProvisioning : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // ---- start

    void busyThenStarted()
    {
        ManualClock clock;
        auto fake = std::make_shared<FakePersonService>();
        // Two refusals and then a start: requests go out at 0, 10 and 20 seconds.
        fake->setStartResults({busy, busy, SeatStartResult::started(reply(SeatStatus::Queued, "Queued"))});
        QList<SeatStatusReply> handed;
        auto task = SeatStarter::start(fake, "p1.x", 3, &clock, CancelToken(),
                                       [&](const SeatStatusReply &r) { handed.append(r); });
        // Lets the first request go out and its wait begin, so the count below is about a task
        // that is already sleeping.
        settle(task, clock);
        QCOMPARE(fake->starts(), 1);
        advanceSettled(clock, 9.9, 0.3);
        QCOMPARE(fake->starts(), 1); // not before ten seconds
        // Covers the missing 0.1 s of the first wait and the whole second one: 9.9 + 0.1 + 10
        // gives the 20 seconds checked below.
        QCOMPARE(drive(task, clock), SeatStarter::Outcome::Started);
        QCOMPARE(fake->starts(), 3);
        QCOMPARE(clock.elapsedMs(), 20'000);
        // The callback gets the started reply once; the two busy answers never reach it.
        QCOMPARE(handed, QList<SeatStatusReply>{reply(SeatStatus::Queued, "Queued")});
    }

    // The attempts are the total number of requests, not the retries after the first. Zero and
    // negative values still send one request, so a start never ends without having asked.
    void alwaysBusy_data()
    {
        QTest::addColumn<int>("attempts");
        QTest::addColumn<int>("requests");
        QTest::newRow("app's thirty") << SeatStarter::defaultAttempts << 30;
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -4 << 1;
    }
    void alwaysBusy()
    {
        QFETCH(int, attempts);
        QFETCH(int, requests);
        ManualClock clock;
        auto fake = std::make_shared<FakePersonService>();
        // One scripted answer serves up to thirty requests, so the fake has to keep repeating it.
        fake->setStartResults({busy});
        bool handed = false;
        auto task = SeatStarter::start(fake, "p1.x", attempts, &clock, CancelToken(),
                                       [&](const SeatStatusReply &) { handed = true; });
        QCOMPARE(drive(task, clock), SeatStarter::Outcome::Waitlist);
        QCOMPARE(fake->starts(), requests);
        // Waits lie only between requests: thirty requests take 29 waits, 290000 ms, and one
        // request takes none. A wait after the last refusal would add ten seconds here.
        QCOMPARE(clock.elapsedMs(), qint64(requests - 1) * 10'000);
        QVERIFY(!handed);
        QCOMPARE(clock.pendingSleeps(), 0);
    }

    void answers_data()
    {
        QTest::addColumn<std::optional<APIError>>("error");
        QTest::addColumn<SeatRefusal>("refusal");
        QTest::addColumn<SeatStarter::Outcome>("outcome");
        using O = SeatStarter::Outcome;
        // Fills the refusal column in rows where the error decides. Busy is the telling choice: if
        // the refusal were used instead of the error, the starter would ask again and the request
        // count of one would fail.
        const SeatRefusal unused = SeatRefusal::Busy;
        QTest::newRow("not invited") << std::optional<APIError>() << SeatRefusal::NotInvited << O::NotInvited;
        // Paused and full give the same outcome as running out of busy attempts, but at once and
        // without a wait.
        QTest::newRow("paused") << std::optional<APIError>() << SeatRefusal::Paused << O::Waitlist;
        QTest::newRow("full") << std::optional<APIError>() << SeatRefusal::Full << O::Waitlist;
        QTest::newRow("unauthorized") << std::optional(APIError::unauthorized()) << unused << O::SignedOut;
        // Both connection errors share one outcome, while rate limits, server errors, rejections,
        // conflicts and unreadable answers all end as Failed.
        QTest::newRow("offline") << std::optional(APIError::offline()) << unused << O::Connection;
        QTest::newRow("unreachable") << std::optional(APIError::unreachable()) << unused << O::Connection;
        QTest::newRow("rate limited") << std::optional(APIError::rateLimited()) << unused << O::Failed;
        QTest::newRow("server") << std::optional(APIError::server(500)) << unused << O::Failed;
        QTest::newRow("rejected") << std::optional(APIError::rejected("nope")) << unused << O::Failed;
        QTest::newRow("conflict") << std::optional(APIError::conflict()) << unused << O::Failed;
        QTest::newRow("decoding") << std::optional(APIError::decoding("no seat status")) << unused << O::Failed;
    }
    void answers()
    {
        QFETCH(std::optional<APIError>, error);
        QFETCH(SeatRefusal, refusal);
        QFETCH(SeatStarter::Outcome, outcome);
        ManualClock clock;
        auto fake = std::make_shared<FakePersonService>();
        fake->setStartResults({SeatStartResult::refused(refusal)});
        // Set next to the refusal; when an error is present, the expected outcomes need it to win.
        fake->setStartError(error);
        auto task = SeatStarter::start(fake, "p1.x", 30, &clock);
        QCOMPARE(drive(task, clock), outcome);
        QCOMPARE(fake->starts(), 1); // nothing but busy is asked again
        QCOMPARE(clock.elapsedMs(), 0);
    }

    // Six rows: the cancel comes in the first, second or third wait, each time either while the
    // clock stands still or once the wait has run out.
    void startCancelled_data()
    {
        QTest::addColumn<int>("waits");
        QTest::addColumn<bool>("afterWake");
        for (int waits = 0; waits < 3; ++waits) {
            QTest::addRow("during wait %d", waits + 1) << waits << false;
            QTest::addRow("right after wait %d", waits + 1) << waits << true;
        }
    }
    void startCancelled()
    {
        QFETCH(int, waits);
        QFETCH(bool, afterWake);
        ManualClock clock;
        auto fake = std::make_shared<FakePersonService>();
        // The fourth answer would start the seat. In the last row the third wait has already
        // ended, so a starter that asked before checking the token would get that answer and call
        // the callback.
        fake->setStartResults({busy, busy, busy, SeatStartResult::started(reply(SeatStatus::Queued))});
        CancelToken cancel;
        bool handed = false;
        auto task
            = SeatStarter::start(fake, "p1.x", 30, &clock, cancel, [&](const SeatStatusReply &) { handed = true; });
        // Each pass settles first, so the advance ends a wait that has really begun.
        for (int i = 0; i < waits; ++i) {
            settle(task, clock);
            clock.advance(SeatStarter::busyWait);
        }
        settle(task, clock);
        QCOMPARE(clock.pendingSleeps(), 1);
        if (afterWake)
            clock.advance(SeatStarter::busyWait); // the wait ends, but the cancel comes before the next ask
        cancel.cancel();
        // Awaited without drive, so the clock no longer moves. In the rows cancelled during a
        // wait, the cancel itself has to end the sleep.
        QCOMPARE(awaitTask(task), SeatStarter::Outcome::Cancelled);
        // One request comes before each wait, so two finished waits and a cancel in the third make
        // three requests.
        QCOMPARE(fake->starts(), waits + 1);
        QVERIFY(!handed);
        QCOMPARE(clock.pendingSleeps(), 0);
    }

    // A token cancelled before the start must stop even the first request.
    void startCancelledFirst()
    {
        ManualClock clock;
        auto fake = std::make_shared<FakePersonService>();
        CancelToken cancel;
        cancel.cancel();
        QCOMPARE(awaitTask(SeatStarter::start(fake, "p1.x", 30, &clock, cancel)), SeatStarter::Outcome::Cancelled);
        QCOMPARE(fake->starts(), 0);
    }

    void startTexts()
    {
        QCOMPARE(SeatStarter::notInvitedText(),
                 QStringLiteral("Vezaru is invite-only for now. Sign in with the email your invite was sent to, or ask "
                                "the person who invited you to add you."));
        QCOMPARE(SeatStarter::waitlistText(),
                 QStringLiteral("We are letting new people in a few at a time. Your spot "
                                "is safe, try again in a little while."));
    }

    // ---- poll

    void pollEndsAtOnce_data()
    {
        QTest::addColumn<SeatStatus>("status");
        QTest::addColumn<SeatPoller::Problem>("problem");
        QTest::newRow("none") << SeatStatus::None << SeatPoller::Problem::NotStarted;
        QTest::newRow("error") << SeatStatus::Error << SeatPoller::Problem::SetupFailed;
    }
    // A status that ends the poll is still handed to the callback before the outcome is returned,
    // so the callback sees what ended the run.
    void pollEndsAtOnce()
    {
        QFETCH(SeatStatus, status);
        QFETCH(SeatPoller::Problem, problem);
        ManualClock clock;
        auto fake = std::make_shared<FakePersonService>(QList<SeatStatusReply>{reply(status, "x")});
        QList<SeatStatusReply> seen;
        auto task = SeatPoller::run(fake, "p1.x", baseURL, 2, 900, &clock, CancelToken(),
                                    [&](const SeatStatusReply &r) { seen.append(r); });
        QCOMPARE(drive(task, clock), SeatPoller::Outcome::failed(problem));
        QCOMPARE(seen, QList<SeatStatusReply>{reply(status, "x")});
        QCOMPARE(fake->statusCalls(), 1);
    }

    // Four failures are tolerated, the good reply resets the count, and the fifth failure in a row
    // ends the poll. The script holds 4 failures, 1 reply and 4 failures, and the tenth request
    // meets the standing error. Ten requests have nine waits of 2 s between them, 18000 ms. The
    // kind of failure makes no difference to the count.
    void failuresInARow()
    {
        ManualClock clock;
        auto fake = std::make_shared<FakePersonService>();
        fake->scriptStatuses({APIError::offline(), APIError::server(502), APIError::decoding("no seat status"),
                              APIError::rateLimited(), reply(SeatStatus::Provisioning), APIError::unreachable(),
                              APIError::conflict(), APIError::rejected("busy"), APIError::offline()});
        // A usable Ready reply stands behind the error set next. If it were given out, the poll
        // would end with a session instead of a connection problem.
        fake->setStatuses({reply(SeatStatus::Ready, {}, "d1.c.d.s")});
        fake->setStatusError(APIError::server(500));
        int replies = 0;
        auto task = SeatPoller::run(fake, "p1.x", baseURL, 2, 900, &clock, CancelToken(),
                                    [&](const SeatStatusReply &) { ++replies; });
        QCOMPARE(drive(task, clock), SeatPoller::Outcome::failed(SeatPoller::Problem::Connection));
        QCOMPARE(fake->statusCalls(), 10);
        QCOMPARE(replies, 1);
        QCOMPARE(clock.elapsedMs(), 18'000);
    }

    // Unlike the failures above, a refused sign-in is not counted or retried; the first one ends
    // the poll.
    void unauthorizedMidPoll()
    {
        ManualClock clock;
        auto fake = std::make_shared<FakePersonService>();
        fake->scriptStatuses({reply(SeatStatus::Queued), reply(SeatStatus::Provisioning), APIError::unauthorized()});
        auto task = SeatPoller::run(fake, "p1.x", baseURL, 2, 900, &clock);
        QCOMPARE(drive(task, clock), SeatPoller::Outcome::failed(SeatPoller::Problem::SignedOut));
        QCOMPARE(fake->statusCalls(), 3);
    }

    // Ready alone is not enough. A missing token and one with only three dot-separated parts are
    // both polled past, and the four-part token ends the run.
    void readyWithUsableToken()
    {
        ManualClock clock;
        auto fake = std::make_shared<FakePersonService>(
            QList<SeatStatusReply>{reply(SeatStatus::Ready), reply(SeatStatus::Ready, {}, "d1.c-9.dev-3"),
                                   reply(SeatStatus::Ready, "Ready", "d1.c-9.dev-3.s_e-c")});
        auto task = SeatPoller::run(fake, "p1.x", baseURL, 2, 900, &clock);
        const SeatPoller::Outcome outcome = drive(task, clock);
        QCOMPARE(outcome.kind, SeatPoller::Outcome::Kind::Ready);
        // The client and device ids come out of the token's second and third parts, c-9 and dev-3.
        // The names and time zone stay empty, since the reply does not carry them.
        QCOMPARE(outcome.session,
                 (Session{"d1.c-9.dev-3.s_e-c", "c-9", {}, {}, {}, "dev-3", "https://api.vezaru.example/"}));
        QCOMPARE(fake->statusCalls(), 3);
    }

    // Requests go out at 0, 2, 4 and 6 seconds for a 6 second limit, so the count is limit /
    // interval + 1. A limit of zero still asks once.
    void limit_data()
    {
        QTest::addColumn<double>("interval");
        QTest::addColumn<double>("limit");
        QTest::addColumn<int>("asks");
        QTest::newRow("2 s to 6 s") << 2.0 << 6.0 << 4;
        QTest::newRow("limit 0") << 2.0 << 0.0 << 1;
        QTest::newRow("app's values") << SeatPoller::defaultInterval << SeatPoller::defaultLimit << 451;
    }
    void limit()
    {
        QFETCH(double, interval);
        QFETCH(double, limit);
        QFETCH(int, asks);
        ManualClock clock;
        auto fake = std::make_shared<FakePersonService>(QList<SeatStatusReply>{reply(SeatStatus::Queued)});
        auto task = SeatPoller::run(fake, "p1.x", baseURL, interval, limit, &clock);
        QCOMPARE(drive(task, clock), SeatPoller::Outcome::failed(SeatPoller::Problem::TooLong));
        QCOMPARE(fake->statusCalls(), asks);
        // The poll ends on the limit itself, not one interval later.
        QCOMPARE(clock.elapsedMs(), qint64(limit * 1000));
    }

    void pollCancelled_data()
    {
        QTest::addColumn<int>("waits");
        QTest::addColumn<bool>("afterWake");
        for (int waits = 0; waits < 3; ++waits) {
            QTest::addRow("during wait %d", waits + 1) << waits << false;
            QTest::addRow("right after wait %d", waits + 1) << waits << true;
        }
    }
    // Same pattern as the cancelled start, with the poll's 2 second interval as the wait.
    void pollCancelled()
    {
        QFETCH(int, waits);
        QFETCH(bool, afterWake);
        ManualClock clock;
        auto fake = std::make_shared<FakePersonService>(QList<SeatStatusReply>{reply(SeatStatus::Provisioning)});
        CancelToken cancel;
        auto task = SeatPoller::run(fake, "p1.x", baseURL, 2, 900, &clock, cancel);
        for (int i = 0; i < waits; ++i) {
            settle(task, clock);
            clock.advance(2);
        }
        settle(task, clock);
        QCOMPARE(clock.pendingSleeps(), 1);
        if (afterWake)
            clock.advance(2);
        cancel.cancel();
        QCOMPARE(awaitTask(task), SeatPoller::Outcome::cancelled());
        QCOMPARE(fake->statusCalls(), waits + 1);
        QCOMPARE(clock.pendingSleeps(), 0);

        // The same fake is used again, so an unchanged count shows that a poll with a cancelled
        // token asks nothing.
        CancelToken early;
        early.cancel();
        QCOMPARE(awaitTask(SeatPoller::run(fake, "p1.x", baseURL, 2, 900, &clock, early)),
                 SeatPoller::Outcome::cancelled());
        QCOMPARE(fake->statusCalls(), waits + 1);
    }

    void demoRunsToReady()
    {
        ManualClock clock;
        const auto fake = FakePersonService::demo();
        auto task
            = SeatPoller::run(fake, "p1.x", baseURL, SeatPoller::defaultInterval, SeatPoller::defaultLimit, &clock);
        const SeatPoller::Outcome outcome = drive(task, clock);
        QCOMPARE(outcome.kind, SeatPoller::Outcome::Kind::Ready);
        // Eight intervals of 2 s lie between nine requests, which gives the 16 seconds below.
        QCOMPARE(fake->statusCalls(), 9);
        QCOMPARE(clock.elapsedMs(), 16'000);
    }

    void problemTexts()
    {
        using P = SeatPoller::Problem;
        QCOMPARE(SeatPoller::message(P::SetupFailed),
                 QStringLiteral("Something went sideways while we set things up. It is not you. Let's try again."));
        QCOMPARE(SeatPoller::message(P::SignedOut),
                 QStringLiteral("Your sign-in timed out. Please sign in again and we will pick up where we left off."));
        QCOMPARE(SeatPoller::message(P::Connection),
                 QStringLiteral("We lost touch with Vezaru for a moment. Check your connection, then try again."));
        QCOMPARE(SeatPoller::message(P::TooLong),
                 QStringLiteral("This is taking longer than usual. Give it another go, "
                                "and if it still sticks we will sort it out."));
        QCOMPARE(SeatPoller::message(P::NotStarted), QStringLiteral("Let's get your Zurur iv Adoze started."));
    }

    // ---- the setting-up line

    void stageLine_data()
    {
        // Each line stays for two ticks and five lines make a round of ten. Tick 9 gives 9 / 2 =
        // 4, the last line, and tick 10 gives 5, which wraps to the first. Negative ticks show the
        // first line too, where a plain division and remainder would give a negative index.
        QTest::addColumn<int>("tick");
        QTest::addColumn<QString>("line");
        const QString first = QStringLiteral("Finding a quiet desk for your Zurur iv Adoze");
        QTest::newRow("0") << 0 << first;
        QTest::newRow("1") << 1 << first;
        QTest::newRow("negative") << -7 << first;
        QTest::newRow("2") << 2 << QStringLiteral("Unpacking a fresh notebook");
        QTest::newRow("3") << 3 << QStringLiteral("Unpacking a fresh notebook");
        QTest::newRow("4") << 4 << QStringLiteral("Learning where things go");
        QTest::newRow("6") << 6 << QStringLiteral("Putting the kettle on");
        QTest::newRow("9") << 9 << QStringLiteral("Tidying up the details");
        QTest::newRow("10") << 10 << first;
        QTest::newRow("11") << 11 << first;
    }
    void stageLine()
    {
        QFETCH(int, tick);
        QFETCH(QString, line);
        // No reply at all and a reply with an empty stage both fall back to the ticking lines. A
        // stage text from the service replaces them at any tick.
        QCOMPARE(SeatStage::line(std::nullopt, tick), line);
        QCOMPARE(SeatStage::line(reply(SeatStatus::Queued), tick), line);
        QCOMPARE(SeatStage::line(reply(SeatStatus::Queued, "Copying your notes"), tick),
                 QStringLiteral("Copying your notes"));
    }
};

// The test class is declared in a .cpp file, so the output moc makes for it has to be included
// here, after the class.
VEZARU_TEST_MAIN(TestSeatProvisioning)
#include "tst_seatprovisioning.moc"
