#include "PersonRoutes.h"
#include "StandinHarness.h"
#include "TaskWait.h"
#include "TestHttpServer.h"
#include "TestMain.h"
#include "base/Clock.h"
#include "net/APIClient.h"
#include "session/AccountDeletion.h"
#include "session/AccountDeletionModel.h"
#include "session/LiveAccountDeletion.h"
#include "session/LivePersonService.h"
#include "session/NativeSignIn.h"
#include "session/SeatPoller.h"
#include "session/SeatStarter.h"

#include <QRegularExpression>
#include <QTest>

// The live person service and account deletion against the stand-in: sign-in
// by the browser's code, seat start and status polling, and deleting.
namespace {

const QString benToken = QStringLiteral("p1.standin-person-ben-0001");
const QString cleoToken = QStringLiteral("p1.standin-person-cleo-0001");
const QString danaToken = QStringLiteral("p1.standin-person-dana-0001");

// The token is taken by value so that it lives in the coroutine's frame and not in the caller's.
QCoro::Task<std::optional<QString>> storedToken(std::optional<QString> token)
{
    co_return token;
}

// Not a coroutine itself: it passes on the task storedToken makes, which spares it a co_return.
QCoro::Task<std::optional<QString>> noStoredToken()
{
    return storedToken(std::nullopt);
}

// Appends to the log without ever suspending. The line is copied into the frame, but the log is a
// bare pointer, so the list must outlive the task and whatever model holds a callback to it.
QCoro::Task<> noteCall(QStringList *log, QString line)
{
    log->append(line);
    co_return;
}

} // namespace

// Lets refusals_data keep this type in a test column and refusals fetch it. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(SeatStarter::Outcome)

class TestPersonRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h; // its clock: the stand-in's dates and code lifetimes
    // Separate from the harness clock, so ending a sleep does not age a code. Its elapsed time is
    // the total the code under test chose to wait, which refusals and busyAndFailingAnswers check.
    std::unique_ptr<ManualClock> m_waits; // the starter's and poller's sleeps

    QUrl base() const { return h->baseUrl(); }
    std::shared_ptr<LivePersonService> service() const { return std::make_shared<LivePersonService>(base(), base()); }

    // Runs a task that talks to the stand-in and sleeps on m_waits: network
    // answers come through the event loop, sleeps end at once.
    template <typename T> T drive(QCoro::Task<T> &task)
    {
        // Measured in real time, unlike the sleeps, so a task that hangs ends the run after ten
        // seconds.
        QDeadlineTimer deadline(10'000);
        // Advancing or queuing a manual sleep need not post an event, and processEvents below
        // blocks until one arrives. The timer wakes it every 10 ms so that the deadline and the
        // pending sleeps are looked at again.
        QTimer tick;
        tick.start(10);
        while (!task.isReady()) {
            if (deadline.hasExpired())
                qFatal("the task did not finish");
            // Moves exactly to the next deadline and no further, so the elapsed time stays the sum
            // of the waits asked for. The clock counts in milliseconds but advances in seconds:
            // with 10000 elapsed and a deadline at 20000, it advances by 10.0.
            if (m_waits->pendingSleeps() > 0)
                m_waits->advance(double(m_waits->nextDeadlineMs() - m_waits->elapsedMs()) / 1000.0);
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        // The task is already finished here, so this only takes out its result.
        return awaitTask(task);
    }

    // Signs in without the browser page: the code is granted directly for the challenge, and the
    // exchange then proves itself with the verifier from the same Pending. The two must come from
    // one Pending, as exchangeNeedsTheVerifier shows.
    APIResult<NativeExchange> signIn(const QString &personId)
    {
        const auto pending = NativeSignIn::Pending::make(h->clock->now());
        const QString code = PersonRoutes::grantNativeCode(*h->server, pending.challenge(), personId);
        return awaitTask(service()->exchange(code, pending.verifier, "Test Mac", "macos"));
    }

    // Tells whether a seat token is accepted. False covers every kind of failure, not just a
    // refused token.
    bool whoamiWorks(const QString &seatToken)
    {
        APIClient client(base(), [seatToken] { return seatToken; });
        return awaitTask(client.get("/api/dash/whoami")).ok();
    }

    // The deletion code on the stand-in's mail page for `email`, with its
    // lifetime as the page states it; empty when the page shows none.
    QString mailedCode(const QString &email)
    {
        const WireAnswer page = h->call("GET", QStringLiteral("/dev/mail?to=") + email);
        const QString body = QString::fromUtf8(page.body);
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("<code>([0-9]{6})</code>")).match(body);
        if (!match.hasMatch())
            return {};
        // A text that can't equal a six-digit code or the empty string, so the caller's comparison
        // fails and its output says why.
        if (!body.contains(u"It works once, for 15 minutes."))
            return QStringLiteral("without its lifetime");
        return match.captured(1);
    }

private Q_SLOTS:
    // Qt Test calls this before each test and before each data row, so the three rows of refusals
    // all start with zero elapsed time, and used codes, request limits and scripted replies are
    // gone.
    void init()
    {
        h = std::make_unique<StandinHarness>();
        m_waits = std::make_unique<ManualClock>();
    }
    void cleanup()
    {
        h.reset();
        m_waits.reset();
    }

    // Walks the whole browser path: start address, redirect, parsed callback, verdict, exchange.
    // The verdict carries both code and verifier, so the exchange needs nothing else from the
    // Pending.
    void browserPageAndExchange()
    {
        const auto pending = NativeSignIn::Pending::make(h->clock->now());
        const auto start = NativeSignIn::startURL(base(), pending, "Ada's Mac");
        QVERIFY(start);
        const auto callback = NativeSignIn::Callback::parse(redirectOf(*start));
        QVERIFY(callback);
        const auto verdict = NativeSignIn::verdict(*callback, pending, h->clock->now());
        QCOMPARE(verdict.kind, NativeSignIn::Verdict::Kind::Exchange);

        // Empties the log so that its first entry is the exchange and not the browser page's
        // request.
        h->server->clearRequestLog();
        const auto exchange = awaitTask(service()->exchange(verdict.code, verdict.verifier, "Ada's Mac", "macos"));
        QVERIFY(exchange.ok());
        // There is no person token yet at this point, so the exchange must go out without one; the
        // code and verifier stand in its place.
        QVERIFY(!h->server->requestLog().first().bearer);
        const StandinAccount &account = h->state().account();
        QCOMPARE(exchange->person, (PersonInfo{account.personId, account.name, account.client}));
        QCOMPARE(exchange->email, std::optional(account.email));
        QCOMPARE(exchange->seatStatus, SeatStatus::Ready);
        QVERIFY(exchange->seat);
        QCOMPARE(exchange->seat->client, account.client);
        QCOMPARE(exchange->seat->assistantName, account.assistantName);
        QCOMPARE(exchange->seat->baseURL, base().toString());
        QVERIFY(whoamiWorks(exchange->seat->token));

        // A code is good once.
        const auto again = awaitTask(service()->exchange(verdict.code, verdict.verifier, "Ada's Mac", "macos"));
        // Nothing has advanced the clock, so "expired" here means used, not too old.
        QCOMPARE(again.error().reason(), QStringLiteral("expired"));
    }

    // The code is fresh and unused, so the one thing wrong is the verifier, and the reason must
    // say so.
    void exchangeNeedsTheVerifier()
    {
        const auto pending = NativeSignIn::Pending::make(h->clock->now());
        const QString code = PersonRoutes::grantNativeCode(*h->server, pending.challenge(), "p-benokafor001");
        const auto wrong = awaitTask(service()->exchange(code, pending.verifier + "x", "Mac", "macos"));
        QCOMPARE(wrong.error().reason(), QStringLiteral("verifier"));
    }

    // Follows Ben from having no seat to a working seat token. The order matters: poll before the
    // start, then start, then poll to the end.
    void settingUpThenReady()
    {
        const auto exchange = signIn("p-benokafor001");
        QVERIFY(exchange.ok());
        QCOMPARE(exchange->seat, std::nullopt);
        QCOMPARE(exchange->seatStatus, SeatStatus::None);
        QCOMPARE(exchange->person.seat, std::nullopt);
        const QString token = exchange->personToken;

        // Before a start the seat is not started.
        auto early = SeatPoller::run(service(), token, base(), 2, 900, m_waits.get());
        // NotStarted ends the poll at once as a failure; the poller does not start a seat itself.
        // The 2 and 900 are the interval and the limit, in the places where the later call passes
        // the defaults.
        QCOMPARE(drive(early), SeatPoller::Outcome::failed(SeatPoller::Problem::NotStarted));

        // The callbacks hold these lists by reference, so each list is declared before the task
        // that fills it.
        QList<SeatStatusReply> started;
        auto start = SeatStarter::start(service(), token, SeatStarter::defaultAttempts, m_waits.get(), CancelToken(),
                                        [&](const SeatStatusReply &reply) { started.append(reply); });
        QCOMPARE(drive(start), SeatStarter::Outcome::Started);
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().status, SeatStatus::Queued);

        QList<SeatStatusReply> replies;
        auto poll = SeatPoller::run(service(), token, base(), SeatPoller::defaultInterval, SeatPoller::defaultLimit,
                                    m_waits.get(), CancelToken(), [&](const SeatStatusReply &r) { replies.append(r); });
        const SeatPoller::Outcome outcome = drive(poll);
        QCOMPARE(outcome.kind, SeatPoller::Outcome::Kind::Ready);
        // The reply to the start went into the other list, so these four are status polls alone:
        // queued, provisioning, one left unchecked, then ready.
        QCOMPARE(replies.size(), 4);
        QCOMPARE(replies[0].status, SeatStatus::Queued);
        QCOMPARE(replies[0].stage, QStringLiteral("Finding a desk, nearly there"));
        QCOMPARE(replies[1].status, SeatStatus::Provisioning);
        QCOMPARE(replies[1].stage, QStringLiteral("Copying your settings"));
        QVERIFY(replies[0].etaSeconds.has_value());
        QCOMPARE(replies[3].status, SeatStatus::Ready);
        QCOMPARE(outcome.session.baseURL, base().toString());
        QVERIFY(whoamiWorks(outcome.session.token));

        // The seat's token gives this person's token back.
        LiveAccountDeletion deletion(base());
        // The token that comes back is not compared with the first one. It is enough that it has
        // the person prefix and reaches the same ready seat.
        const auto fromSeat = awaitTask(deletion.personTokenFromSeat(outcome.session.token));
        QVERIFY(fromSeat.ok());
        QVERIFY(fromSeat->startsWith(personTokenPrefix));
        QCOMPARE(awaitTask(service()->seatStatus(*fromSeat))->status, SeatStatus::Ready);
    }

    // A seat whose setup the service dropped: sign-in still says queued, the
    // status says it is not started, and a start sets it up again.
    void aDroppedSeatStartsAgain()
    {
        const auto exchange = signIn("p-elibrandt001");
        QVERIFY(exchange.ok());
        // The sign-in answer alone can't tell a dropped seat from one on its way. Only the status
        // poll below shows it, and its NotStarted is the cue to start again.
        QCOMPARE(exchange->seatStatus, SeatStatus::Queued);
        QCOMPARE(exchange->seat, std::nullopt);
        const QString token = exchange->personToken;
        auto dropped = SeatPoller::run(service(), token, base(), 2, 900, m_waits.get());
        QCOMPARE(drive(dropped), SeatPoller::Outcome::failed(SeatPoller::Problem::NotStarted));
        auto start = SeatStarter::start(service(), token, 30, m_waits.get());
        QCOMPARE(drive(start), SeatStarter::Outcome::Started);
        auto poll = SeatPoller::run(service(), token, base(), 2, 900, m_waits.get());
        QCOMPARE(drive(poll).kind, SeatPoller::Outcome::Kind::Ready);
    }

    // Each row gives the starter's outcome; refusals derives the poller's from it, so SignedOut
    // stays SignedOut while Waitlist and NotInvited both become NotStarted.
    void refusals_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<SeatStarter::Outcome>("outcome");
        QTest::newRow("waitlisted") << cleoToken << SeatStarter::Outcome::Waitlist;
        QTest::newRow("not invited") << danaToken << SeatStarter::Outcome::NotInvited;
        QTest::newRow("unknown token") << QStringLiteral("p1.nobody") << SeatStarter::Outcome::SignedOut;
    }
    void refusals()
    {
        QFETCH(QString, token);
        QFETCH(SeatStarter::Outcome, outcome);
        auto start = SeatStarter::start(service(), token, 30, m_waits.get());
        QCOMPARE(drive(start), outcome);
        // A refusal is final: the starter must return without sleeping for another try, unlike the
        // busy answer in busyAndFailingAnswers.
        QCOMPARE(m_waits->elapsedMs(), 0);
        auto poll = SeatPoller::run(service(), token, base(), 2, 900, m_waits.get());
        QCOMPARE(drive(poll),
                 SeatPoller::Outcome::failed(outcome == SeatStarter::Outcome::SignedOut
                                                 ? SeatPoller::Problem::SignedOut
                                                 : SeatPoller::Problem::NotStarted));
    }

    void busyAndFailingAnswers()
    {
        // The last argument is how many requests get the scripted reply before the route answers
        // for itself. Two busy answers are therefore followed by a real start, and the waits
        // between come to 20 seconds in all.
        h->server->scriptReply("/api/team/seat/start", 429, R"({"ok":false,"code":"busy"})", 2);
        auto start = SeatStarter::start(service(), benToken, 30, m_waits.get());
        QCOMPARE(drive(start), SeatStarter::Outcome::Started);
        QCOMPARE(m_waits->elapsedMs(), 20'000);

        // Four failures in a row are absorbed; the poll goes on to ready.
        h->server->scriptReply("/api/team/seat/status", 502, "", 4);
        auto poll = SeatPoller::run(service(), benToken, base(), 2, 900, m_waits.get());
        QCOMPARE(drive(poll).kind, SeatPoller::Outcome::Kind::Ready);

        // One more than the four absorbed above. The seat is already ready by now, so the fifth
        // failure in a row is what ends this poll.
        h->server->scriptReply("/api/team/seat/status", 500, "", 5);
        auto failing = SeatPoller::run(service(), benToken, base(), 2, 900, m_waits.get());
        QCOMPARE(drive(failing), SeatPoller::Outcome::failed(SeatPoller::Problem::Connection));
    }

    void pollCancelledDuringAWait()
    {
        auto start = SeatStarter::start(service(), benToken, 30, m_waits.get());
        QCOMPARE(drive(start), SeatStarter::Outcome::Started);
        CancelToken cancel;
        auto poll = SeatPoller::run(service(), benToken, base(), 2, 900, m_waits.get(), cancel);
        // Uses the event loop and not drive, which would end the sleep. Once one sleep is pending,
        // the poller has its first answer and is waiting for the next round.
        QTRY_COMPARE(m_waits->pendingSleeps(), 1);
        h->server->clearRequestLog();
        cancel.cancel();
        // m_waits is not advanced, so the task can finish only if the cancel itself wakes the
        // sleep. The log was emptied just before, so any request in it would be a poll sent after
        // the cancel.
        QCOMPARE(awaitTask(poll), SeatPoller::Outcome::cancelled());
        QVERIFY(h->server->requestLog().isEmpty());
    }

    // A right code can still leave the account in place: the call succeeds, but with an outcome
    // saying the team will finish. Callers must look at the outcome and not just at success.
    void deletionHandedToTheTeam()
    {
        LiveAccountDeletion deletion(base());
        QCOMPARE(*awaitTask(deletion.requestCode(benToken)), QStringLiteral("b**@vezaru.example"));
        const auto code = PersonRoutes::deletionCode(*h->server, "p-benokafor001");
        QVERIFY(code);
        // One wrong try does not use up the code; the right one is accepted next.
        QCOMPARE(awaitTask(deletion.deleteAccount(benToken, "000000")).error(), APIError::rejected("wrong-code"));
        QCOMPARE(*awaitTask(deletion.deleteAccount(benToken, *code)),
                 AccountDeletionOutcome::handledByTeam(AccountDeletion::teamWillFinish()));
        QVERIFY(!PersonRoutes::isDeleted(*h->server, "p-benokafor001"));
    }

    void deletionCodeLifetime()
    {
        LiveAccountDeletion deletion(base());
        QVERIFY(awaitTask(deletion.requestCode(cleoToken)).ok());
        // That is 901 seconds, one past the 900 a code lives. The mail page stops showing it, but
        // deletionCode still returns it, which lets the test send an outdated code.
        h->clock->advance(15 * 60 + 1);
        QCOMPARE(mailedCode("cleo@vezaru.example"), QString());
        QCOMPARE(
            awaitTask(deletion.deleteAccount(cleoToken, *PersonRoutes::deletionCode(*h->server, "p-cleomarsh001"))).error(),
            APIError::rejected("expired"));

        QVERIFY(awaitTask(deletion.requestCode(cleoToken)).ok());
        const QString code = *PersonRoutes::deletionCode(*h->server, "p-cleomarsh001");
        // The fifth wrong try still answers "wrong-code". The right code on the sixth try then
        // gets "expired", the same reason as a code that is too old.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(awaitTask(deletion.deleteAccount(cleoToken, "000000")).error(), APIError::rejected("wrong-code"));
        // Used up by the wrong tries.
        QCOMPARE(awaitTask(deletion.deleteAccount(cleoToken, code)).error(), APIError::rejected("expired"));

        // Three code requests a minute.
        h->clock->advance(61);
        // The 61 seconds above put the earlier request outside the one-minute window, so three
        // pass and the fourth is limited.
        for (int i = 0; i < 3; ++i)
            QVERIFY(awaitTask(deletion.requestCode(cleoToken)).ok());
        QCOMPARE(awaitTask(deletion.requestCode(cleoToken)).error(), APIError::rateLimited());
        QCOMPARE(awaitTask(deletion.requestCode("p1.nobody")).error(), APIError::unauthorized());

        // The code is in the person's mail, and works for the 15 minutes the sheet promises.
        h->clock->advance(61);
        QVERIFY(awaitTask(deletion.requestCode(cleoToken)).ok());
        // The capital letter checks that the mail page finds the address whatever its case.
        const QString mailed = mailedCode("Cleo@vezaru.example");
        QCOMPARE(mailed, *PersonRoutes::deletionCode(*h->server, "p-cleomarsh001"));
        QCOMPARE(mailedCode("ben@vezaru.example"), QString());
        // 840 seconds, inside the 900, so the mailed code must still delete the account.
        h->clock->advance(14 * 60);
        QVERIFY(awaitTask(deletion.deleteAccount(cleoToken, mailed)).ok());
        QVERIFY(PersonRoutes::isDeleted(*h->server, "p-cleomarsh001"));
        QCOMPARE(mailedCode("cleo@vezaru.example"), QString());
    }

    // Starts with no stored person token, so the model has to get one through the seat token and
    // save it before it asks for a code. The log records both callbacks in the order they run.
    void modelDeletesTheSeededAccountFromItsSeat()
    {
        const QString seat = h->state().seededSeatToken();
        QStringList log;
        AccountDeletionModel model(
            std::make_shared<LiveAccountDeletion>(base()), [] { return noStoredToken(); },
            [seat] { return std::optional(seat); },
            [&log](QString token) { return noteCall(&log, "saved " + token.left(3)); },
            [&log] { return noteCall(&log, "deleted"); });
        awaitTask(model.sendCode());
        QCOMPARE(model.step(), AccountDeletionModel::StepState::enterCode("a**@vezaru.example"));
        QCOMPARE(log, QStringList{"saved p1."});

        const QString personId = h->state().account().personId;
        // The spaces and the lower-case word must be tolerated, as a person may type or paste them
        // that way. whatTheLiveCallsSend shows that the request itself carries "DELETE".
        awaitTask(model.deleteAccount(" " + *PersonRoutes::deletionCode(*h->server, personId) + " ", "delete"));
        QVERIFY(model.isDeleted());
        QCOMPARE(log, (QStringList{"saved p1.", "deleted"}));
        QVERIFY(PersonRoutes::isDeleted(*h->server, personId));
        // Deleting the person also ends the seat's token, and the person token the model still
        // holds is refused below.
        QVERIFY(!whoamiWorks(seat));
        QCOMPARE(awaitTask(LiveAccountDeletion(base()).requestCode(*model.token())).error(), APIError::unauthorized());
    }

    // Each scripted reply serves one call, so every script is paired with the check right after
    // it.
    void oddDeletionReplies()
    {
        LiveAccountDeletion deletion(base());
        h->server->scriptReply("/api/team/account/delete-request", 200, R"({"ok":true})");
        QCOMPARE(*awaitTask(deletion.requestCode(benToken)), QString());
        // A 200 is not enough: without "ok" true the call is rejected, and with no code in the
        // body the reason is made from the HTTP status.
        h->server->scriptReply("/api/team/account/delete-request", 200, R"({"ok":false})");
        QCOMPARE(awaitTask(deletion.requestCode(benToken)).error(), APIError::rejected("http200"));
        // An unknown status must be an error, so that it is never taken for a finished deletion.
        h->server->scriptReply("/api/team/account/delete", 200, R"({"ok":true,"status":"pending"})");
        QCOMPARE(awaitTask(deletion.deleteAccount(benToken, "123456")).error(), APIError::decoding("delete status"));
        h->server->scriptReply("/api/team/account/delete", 200, R"({"ok":true,"status":"operator","message":""})");
        QCOMPARE(*awaitTask(deletion.deleteAccount(benToken, "123456")), AccountDeletionOutcome::handledByTeam(""));
        // The reply says ok, but its token lacks the person prefix and must not be accepted as a
        // person token.
        h->server->scriptReply("/auth/person-from-seat", 200, R"({"ok":true,"token":"d1.a.b.c"})");
        QCOMPARE(awaitTask(deletion.personTokenFromSeat("d1.a.b.c")).error(), APIError::rejected("http200"));

        // An empty address still moves the model on to the code.
        h->server->scriptReply("/api/team/account/delete-request", 200, R"({"ok":true,"sentTo":7})");
        QStringList log;
        AccountDeletionModel model(
            std::make_shared<LiveAccountDeletion>(base()), [] { return storedToken(benToken); },
            [] { return std::optional<QString>(); }, [&log](QString) { return noteCall(&log, "saved"); },
            [&log] { return noteCall(&log, "deleted"); });
        awaitTask(model.sendCode());
        QCOMPARE(model.step(), AccountDeletionModel::StepState::enterCode(QString()));
        // With a stored token the model has no need of the seat, so nothing is saved.
        QVERIFY(log.isEmpty());
    }

    void whatTheLiveCallsSend()
    {
        TestHttpServer http;
        QVERIFY(http.listen());
        http.route("/auth/native/exchange",
                   TestHttpServer::Response::json(200, R"({"token":"p1.x","person":{"id":"p"}})"));
        http.route("/api/team/seat/status", TestHttpServer::Response::json(200, R"({"status":"queued"})"));
        http.route("/api/team/account/delete",
                   TestHttpServer::Response::json(200, R"({"ok":true,"status":"deleted"})"));
        LivePersonService live(http.baseUrl(), QUrl("https://api.vezaru.example/"));
        // The text is 59 letters, then "e" with a combining accent, then "xyz". Cutting at 60 code
        // units would strip the accent; cutting at 60 whole characters keeps 61 units, which is
        // what the check on the device name expects.
        const QString longName
            = QString(59, 'a') + QStringLiteral("e\u0301xyz"); // the 60th character is two code points
        QVERIFY(awaitTask(live.exchange("the-code", "the-verifier", longName, "macos")).ok());
        QVERIFY(awaitTask(live.seatStatus("p1.secret")).ok());
        QVERIFY(awaitTask(LiveAccountDeletion(http.baseUrl()).deleteAccount("p1.secret", "123456")).ok());

        // The calls were awaited one after another, so the indexes follow their order: exchange,
        // status, delete.
        const auto requests = http.requests();
        QCOMPARE(requests.size(), 3);
        QVERIFY(!requests[0].hasHeader("Authorization"));
        const auto body = JSONValue::fromJson(requests[0].body);
        QCOMPARE((*body)["code"]->stringValue(), std::optional<QString>("the-code"));
        QCOMPARE((*body)["verifier"]->stringValue(), std::optional<QString>("the-verifier"));
        const JSONValue device = *(*body)["device"];
        QCOMPARE(device["name"]->stringValue(), std::optional(QString(59, 'a') + QStringLiteral("e\u0301")));
        QCOMPARE(device["platform"]->stringValue(), std::optional<QString>("macos"));
        QCOMPARE(requests[1].method, QByteArray("GET"));
        QCOMPARE(requests[1].header("Authorization"), QByteArray("Bearer p1.secret"));
        const auto deleteBody = JSONValue::fromJson(requests[2].body);
        // Compares the whole object, so an extra field fails as well. The confirming word is added
        // by the call; deleteAccount was given only the token and code.
        QCOMPARE(*deleteBody, JSONValue(JSONValue::Object{{"code", "123456"}, {"confirm", "DELETE"}}));
    }
};

// The Q_OBJECT class is defined in a source file, so the moc output has to be included after it,
// as below.
VEZARU_TEST_MAIN(TestPersonRoutes)
#include "tst_personroutes.moc"
