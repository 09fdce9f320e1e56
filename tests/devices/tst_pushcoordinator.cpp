/*
 * Drives PushCoordinator from sign-in to a registered token: an update asks the system for a
 * token, the token goes to the registrar, and a success is stored and turns the status on. Rig
 * joins the coordinator to a scripted push system, a recording registrar, an in-memory store and a
 * manual clock, so a case sets the permission, the answers and the time itself. OneShot gates hold
 * a prompt or a request open, which lets a case change or destroy the coordinator halfway. The
 * last two cases use APIPushRegistrar against a StandinServer instead of the fake registrar.
 */
#include "StandinServer.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "base/Hashing.h"
#include "devices/PushCoordinator.h"
#include "net/APIError.h"

#include <QSignalSpy>
#include <QTest>

#include <deque>

namespace {

// The system push service as the tests script it.
class FakePushSystem : public PushSystem
{
public:
    // What the system reports now. It differs from answer, which is the choice the person will
    // make when prompted and is copied here once the prompt ends.
    PushPermission current = PushPermission::allowed;
    PushPermission answer = PushPermission::allowed;
    std::optional<OneShot<bool>> promptGate; // holds the prompt open until set
    int registerCalls = 0;
    int prompts = 0;

    QCoro::Task<PushPermission> permission() override { co_return current; }
    QCoro::Task<PushPermission> requestPermission() override
    {
        // Counted before the gate, so a test can see that a prompt has opened while it is still
        // waiting.
        ++prompts;
        // Read when the prompt starts, so a gate has to be in place before turnOn is called.
        if (promptGate)
            co_await *promptGate;
        current = answer;
        co_return answer;
    }
    void registerForPush() override { ++registerCalls; }
};

// Records every registration and answers from a script (success when empty).
class FakeRegistrar : public PushRegistrar
{
public:
    struct Call
    {
        QString token;
        PushEnvironment environment;
    };
    // A call is added before the gate is awaited, so the size includes a request whose answer is
    // still on its way.
    QList<Call> calls;
    // Read from the front, one result per call, and only after the gate opens. With two calls and
    // one scripted error, the first to get here fails and the second succeeds.
    std::deque<APIResult<Done>> results;
    std::optional<OneShot<bool>> gate;

    QCoro::Task<APIResult<Done>> registerToken(QString token, PushEnvironment environment) override
    {
        calls.append({token, environment});
        if (gate)
            co_await *gate;
        if (results.empty())
            co_return Done{};
        // Copied out before pop_front, which destroys the element that front() refers to.
        APIResult<Done> result = results.front();
        results.pop_front();
        co_return result;
    }
};

// Sessions made here differ only in the device id and the token that contains it, so switching
// from "dev1" to "dev2" stands for another sign-in.
Session sessionFor(const QString &deviceId)
{
    return Session{QStringLiteral("d1.client.") + deviceId + QStringLiteral(".x"),
                   QStringLiteral("client"),
                   QStringLiteral("Mira"),
                   QStringLiteral("Ada"),
                   QStringLiteral("Europe/London"),
                   deviceId,
                   QStringLiteral("https://api.vezaru.example")};
}

// 32 bytes become 64 hex digits, "5a" repeated, which is within the length PushToken accepts.
const QByteArray tokenBytes = QByteArray(32, '\x5a');
// Starts as 64 fives and has its second character replaced, giving "5a" followed by 62 fives: a
// well-formed token that is not the hex of tokenBytes.
const QString tokenHex = QString(64, u'5').replace(1, 1, u'a');

// toHex writes two lowercase digits per byte, the form in which the coordinator passes the token
// on and hashes it.
QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// The coordinator is given the clock's address and a callback that captures this, so a Rig must
// stay where it was built. push is declared last and is therefore destroyed first, while the
// members it refers to still exist.
struct Rig
{
    ManualClock clock;
    std::shared_ptr<FakePushSystem> system = std::make_shared<FakePushSystem>();
    std::shared_ptr<MemoryPushRecordStore> store;
    std::shared_ptr<FakeRegistrar> registrar = std::make_shared<FakeRegistrar>();
    std::unique_ptr<PushCoordinator> push;

    explicit Rig(std::optional<PushSentRecord> record = std::nullopt,
                 PushEnvironment environment = PushEnvironment::production)
        : store(std::make_shared<MemoryPushRecordStore>(std::move(record)))
    {
        // The callback returns the registrar member, so the calls and script set on rig.registrar
        // are the ones the coordinator uses.
        push = std::make_unique<PushCoordinator>(environment, system, store, &clock,
                                                 [this](const Session &) { return registrar; });
    }

    // Leaving server out means that the service's view is not known, which is different from a
    // view saying it has no token.
    void update(const std::optional<Session> &session, bool unlocked = true,
                std::optional<PushServerFact> server = std::nullopt)
    {
        awaitTask(push->update(session, unlocked, server));
    }
    // Waits for the send that the token may start. A case that closes the registrar gate calls
    // receiveToken itself and keeps the task, since waiting here would block before it could open
    // the gate.
    void token(const QByteArray &bytes = tokenBytes) { awaitTask(push->receiveToken(bytes)); }
};

} // namespace

class TestPushCoordinator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsChecking()
    {
        Rig rig;
        QCOMPARE(rig.push->status(), PushStatus::of(PushStatus::Kind::checking));
        // Nothing has been read yet, so the status must not pass for an answer about
        // notifications.
        QVERIFY(!rig.push->status().isKnown());
        QCOMPARE(rig.push->facts().deviceId, std::nullopt);
    }

    void asksTheSystemThenRegistersTheToken()
    {
        Rig rig;
        // Must be set before the call that logs. Qt Test fails a case when an expected message
        // does not arrive, so this also pins the chosen step and the logged facts.
        QTest::ignoreMessage(QtInfoMsg,
                             "push: signedIn=true unlocked=true permission=allowed token=false "
                             "record=none env=production step=registerWithSystem");
        rig.update(sessionFor("dev1"));
        QCOMPARE(rig.system->registerCalls, 1);
        QVERIFY(rig.push->systemRequested());
        QCOMPARE(rig.push->status(), PushStatus::of(PushStatus::Kind::settingUp));

        // A second update before the token comes asks the system again.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("step=registerWithSystem$"));
        rig.update(sessionFor("dev1"));
        // The step rule returns nothing while a system request is pending, so this second call
        // shows that an update drops the pending mark first. A lost system reply therefore does
        // not block registration for good.
        QCOMPARE(rig.system->registerCalls, 2);

        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("step=send$"));
        QTest::ignoreMessage(QtInfoMsg, "push: registered with Vezaru");
        rig.token();
        QCOMPARE(rig.registrar->calls.size(), 1);
        QCOMPARE(rig.registrar->calls[0].token, hexOf(tokenBytes));
        QCOMPARE(rig.registrar->calls[0].environment, PushEnvironment::production);
        const auto stored = rig.store->load();
        QVERIFY(stored);
        // The fingerprint is the SHA-256 of the hex text, not of the raw bytes; hashing the bytes
        // would give a value that does not match. The token itself is not part of the record.
        QCOMPARE(stored->fingerprint, sha256Hex(hexOf(tokenBytes)));
        QCOMPARE(stored->deviceId, QStringLiteral("dev1"));
        QCOMPARE(stored->environment, QStringLiteral("production"));
        QCOMPARE(stored->at, rig.clock.now());
        QCOMPARE(rig.push->status(), PushStatus::of(PushStatus::Kind::on));
        // The pending mark ends with a usable token. badTokensAreNotUsed shows that it stays after
        // an unusable one.
        QVERIFY(!rig.push->systemRequested());

        // Nothing changed: no second request, and no status notice.
        QSignalSpy changed(rig.push.get(), &PushCoordinator::statusChanged);
        rig.update(sessionFor("dev1"));
        // The stored record matches the token, device and environment, so the step is nothing.
        QCOMPARE(rig.registrar->calls.size(), 1);
        QCOMPARE(changed.count(), 0);
    }

    void failureWaitsAMinuteUnlessRetried()
    {
        Rig rig;
        rig.registrar->results.push_back(APIError::unauthorized());
        rig.update(sessionFor("dev1"));
        QTest::ignoreMessage(QtWarningMsg, "push: registering with Vezaru failed: signedOut");
        rig.token();
        QCOMPARE(rig.push->status(),
                 PushStatus::failed("You were signed out. Sign in again to turn on notifications."));
        QCOMPARE(rig.push->status().action(), PushStatus::Action::retry);

        // One second short of the 60 second wait after a failure. The server's view makes the
        // coordinator look again, but the wait still holds and the count stays at one.
        rig.clock.advance(59);
        awaitTask(rig.push->noteServer({false, rig.clock.now()}));
        QCOMPARE(rig.registrar->calls.size(), 1);

        // The clock still stands at 59 seconds, so only the explicit retry can explain the second
        // request. The script is empty by now, which makes it succeed.
        awaitTask(rig.push->retry());
        QCOMPARE(rig.registrar->calls.size(), 2);
        QCOMPARE(rig.push->status(), PushStatus::of(PushStatus::Kind::on));
        QCOMPARE(rig.push->problem(), std::nullopt);
    }

    // The first column is an index into the errors array of the test body, so the rows and that
    // array must keep the same order. For example, 5 selects the rejected error, which maps to
    // refused.
    void failuresMapToProblems_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("problem");
        // Both columns are declared as int, so the enum is cast here; Qt Test does not accept a
        // value of another type in a row.
        const auto row
            = [](const char *name, int which, PushProblem problem) { QTest::newRow(name) << which << int(problem); };
        row("offline", 0, PushProblem::unreachable);
        row("rate limited", 1, PushProblem::unreachable);
        row("server", 2, PushProblem::unreachable);
        row("unreachable", 3, PushProblem::unreachable);
        row("conflict", 4, PushProblem::refused);
        row("rejected", 5, PushProblem::refused);
        row("decoding", 6, PushProblem::refused);
        row("unauthorized", 7, PushProblem::signedOut);
    }
    void failuresMapToProblems()
    {
        QFETCH(int, which);
        QFETCH(int, problem);
        const APIError errors[]
            = {APIError::offline(),        APIError::rateLimited(), APIError::server(503),
               APIError::unreachable(),    APIError::conflict("x"), APIError::rejected("bad-token", "x"),
               APIError::decoding("junk"), APIError::unauthorized()};
        // The mapping is checked directly first, then the same error is scripted as a registrar
        // answer to check that its message reaches the status.
        QCOMPARE(int(PushProblems::from(errors[which])), problem);
        Rig rig;
        rig.registrar->results.push_back(errors[which]);
        rig.update(sessionFor("dev1"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("registering with Vezaru failed"));
        rig.token();
        QCOMPARE(rig.push->status(), PushStatus::failed(PushProblems::message(PushProblem(problem))));
    }

    void resendsOnceWhenTheServiceHasNoToken()
    {
        ManualClock start;
        // The record is needed before Rig exists, so its time comes from a clock of its own, ten
        // minutes before that clock's start.
        const PushSentRecord record{sha256Hex(hexOf(tokenBytes)), "dev1", "production", start.now().addSecs(-600)};
        Rig rig(record);
        rig.token(); // held; signed out so nothing is sent
        QCOMPARE(rig.registrar->calls.size(), 0);
        // The server's view is one second newer than the record and shows no token, so the
        // matching record is no longer enough and the token is sent again.
        rig.update(sessionFor("dev1"), true, PushServerFact{false, record.at.addSecs(1)});
        QCOMPARE(rig.registrar->calls.size(), 1); // resend
        // The resend stores a new time, so the older server view no longer counts as a missing
        // token.
        QCOMPARE(rig.push->status(), PushStatus::of(PushStatus::Kind::on));

        // A newer view still without a token: refused, and no further request.
        rig.clock.advance(30);
        // This view is 30 seconds newer than the resent record. The one resend is used up, so the
        // status reports a refusal instead of sending in a loop.
        awaitTask(rig.push->noteServer({false, rig.clock.now()}));
        QCOMPARE(rig.registrar->calls.size(), 1);
        QCOMPARE(rig.push->status(), PushStatus::failed(PushProblems::message(PushProblem::refused)));

        // The next update allows one more.
        rig.clock.advance(1);
        rig.update(sessionFor("dev1"), true, PushServerFact{false, rig.clock.now()});
        QCOMPARE(rig.registrar->calls.size(), 2);
    }

    void anotherDeviceStartsAfresh()
    {
        Rig rig;
        rig.registrar->results.push_back(APIError::offline());
        rig.update(sessionFor("dev1"), true, PushServerFact{true, rig.clock.now()});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("failed: unreachable"));
        rig.token();
        QVERIFY(rig.push->problem());
        // A new device drops the stored problem and the wait after a failure. The token is already
        // held, so it goes out without another system request.
        rig.update(sessionFor("dev2"));
        QCOMPARE(rig.registrar->calls.size(), 2); // sent again at once, for the new device
        QCOMPARE(rig.push->problem(), std::nullopt);
        // The view given earlier was about dev1 and must not decide anything for dev2.
        QCOMPARE(rig.push->facts().server, std::nullopt);
        QCOMPARE(rig.store->load()->deviceId, QStringLiteral("dev2"));
    }

    void lockedDoesNothing()
    {
        Rig rig;
        rig.update(sessionFor("dev1"), false);
        QCOMPARE(rig.system->registerCalls, 0);
        // While locked the permission is not read, so the status stays at checking even though the
        // system would allow notifications.
        QCOMPARE(rig.push->status(), PushStatus::of(PushStatus::Kind::checking));
        awaitTask(rig.push->turnOn());
        QCOMPARE(rig.system->prompts, 0);
        // A token that arrives while locked is not sent, although someone is signed in.
        rig.token();
        QCOMPARE(rig.registrar->calls.size(), 0);
    }

    void turnOnAsksThePerson()
    {
        Rig rig;
        rig.system->current = PushPermission::notAsked;
        rig.system->answer = PushPermission::denied;
        rig.system->promptGate = OneShot<bool>();
        rig.update(sessionFor("dev1"));
        QCOMPARE(rig.push->status(), PushStatus::of(PushStatus::Kind::notAsked));
        QCOMPARE(rig.push->status().actionTitle(), QStringLiteral("Turn on notifications"));

        // The task is kept, not awaited, because it cannot end before the gate opens further down.
        auto pressing = rig.push->turnOn();
        // Retries while events are processed, until the coordinator has reached the open prompt.
        QTRY_COMPARE(rig.push->status(), PushStatus::of(PushStatus::Kind::asking));
        awaitTask(rig.push->turnOn()); // a second press while asking does nothing
        QCOMPARE(rig.system->prompts, 1);
        // Only the opening of the gate matters. Its value is not read, and the person's choice
        // comes from answer, which is denied.
        rig.system->promptGate->set(true);
        awaitTask(pressing);
        QCOMPARE(rig.push->status(), PushStatus::of(PushStatus::Kind::denied));
        QCOMPARE(rig.push->status().action(), PushStatus::Action::openSettings);
        QCOMPARE(rig.push->status().actionTitle(), QStringLiteral("Open Settings"));
    }

    void turnOnReadsAnUnreadPermission()
    {
        Rig rig;
        rig.system->current = PushPermission::notAsked;
        rig.system->answer = PushPermission::allowed;
        rig.update(sessionFor("dev1"), false); // locked: the permission is not read
        QCOMPARE(rig.push->status(), PushStatus::of(PushStatus::Kind::checking));
        rig.update(sessionFor("dev1"), true);
        awaitTask(rig.push->turnOn());
        QCOMPARE(rig.system->prompts, 1);
        // Once the person allows notifications, turnOn goes straight on to the system request; no
        // further update is needed. The status is then settingUp until a token arrives.
        QCOMPARE(rig.system->registerCalls, 1);
        QCOMPARE(rig.push->status(), PushStatus::of(PushStatus::Kind::settingUp));
    }

    void badTokensAreNotUsed()
    {
        Rig rig;
        rig.update(sessionFor("dev1"));
        // 8 bytes give 16 hex digits, fewer than the 32 that a valid token needs, so the token is
        // dropped and reported as a system problem.
        rig.token(QByteArray(8, '\x01'));
        QCOMPARE(rig.push->status(), PushStatus::failed(PushProblems::message(PushProblem::system)));
        QCOMPARE(rig.push->token(), std::nullopt);
        QVERIFY(rig.push->systemRequested()); // still waiting for a usable one
        rig.token(QByteArray(32, '\x01'));
        QCOMPARE(rig.push->token(), hexOf(QByteArray(32, '\x01')));
        QCOMPARE(rig.registrar->calls.size(), 1);
        QCOMPARE(rig.push->status(), PushStatus::of(PushStatus::Kind::on));

        // A later failure reported by the system replaces the on status, even though the last send
        // succeeded.
        rig.push->systemRegistrationFailed();
        QCOMPARE(rig.push->status(), PushStatus::failed(PushProblems::message(PushProblem::system)));
    }

    void noRegistrarSendsNothing()
    {
        Rig rig;
        // Replaces the rig's coordinator with one whose callback yields no registrar, as
        // APIPushRegistrar::make does for an unusable base address.
        rig.push = std::make_unique<PushCoordinator>(PushEnvironment::sandbox, rig.system, rig.store, &rig.clock,
                                                     [](const Session &) { return nullptr; });
        rig.update(sessionFor("dev1"));
        rig.token();
        // Having no registrar is not treated as a failure, so the person sees no problem text. No
        // record is stored either, since a record stands for a send that succeeded.
        QCOMPARE(rig.push->status(), PushStatus::of(PushStatus::Kind::settingUp));
        QCOMPARE(rig.push->problem(), std::nullopt);
        QCOMPARE(rig.store->load(), std::nullopt);
    }

    void goneWhileSending()
    {
        Rig rig;
        rig.registrar->gate = OneShot<bool>();
        rig.update(sessionFor("dev1"));
        auto sending = rig.push->receiveToken(tokenBytes);
        QTRY_VERIFY(rig.push->sending());
        QCOMPARE(rig.push->status(), PushStatus::of(PushStatus::Kind::settingUp));
        // Destroys the coordinator while its send is waiting at the gate. The rig still owns the
        // registrar, so the request itself can finish.
        rig.push.reset();
        rig.registrar->gate->set(true);
        // With an empty script the late answer is a success, which would normally be stored. The
        // task has to notice that its owner is gone and end without using it.
        awaitTask(sending);
        QCOMPARE(rig.store->load(), std::nullopt); // nothing touched after the owner went
    }

    void anAnswerForTheLastPersonIsNotCountedForTheNext()
    {
        Rig rig;
        rig.registrar->gate = OneShot<bool>();
        rig.registrar->results.push_back(APIError::unauthorized());
        rig.update(sessionFor("dev1"));
        auto sending = rig.push->receiveToken(tokenBytes);
        QTRY_VERIFY(rig.push->sending());
        // Signed out and someone else signed in while the first answer is on its way.
        rig.update(sessionFor("dev2"));
        // Releases the answer that belongs to dev1. It takes the only scripted error, so the call
        // for dev2 finds the script empty and succeeds.
        rig.registrar->gate->set(true);
        awaitTask(sending);
        // The unauthorized answer was about the earlier session; counting it would tell the new
        // person that they were signed out.
        QCOMPARE(rig.push->problem(), std::nullopt);
        QCOMPARE(rig.registrar->calls.size(), 2);
        QVERIFY(rig.store->load());
        QCOMPARE(rig.store->load()->deviceId, QStringLiteral("dev2"));
        QCOMPARE(rig.push->status(), PushStatus::of(PushStatus::Kind::on));
    }

    void registersWithTheStandin()
    {
        ManualClock clock;
        StandinServer server(&clock);
        QVERIFY2(server.listen(), qPrintable(server.errorString()));
        // The session has to carry a seat token that the server knows. standinRefusals shows that
        // an unknown one is answered as unauthorized.
        const QString seatToken = server.state().seededSeatToken();
        const QString deviceId = server.state().deviceForSeatToken(seatToken);
        Session session{seatToken, server.state().account().client, "", "", "UTC",
                        deviceId,  server.baseUrl().toString()};

        auto system = std::make_shared<FakePushSystem>();
        auto store = std::make_shared<MemoryPushRecordStore>();
        PushCoordinator push(PushEnvironment::sandbox, system, store, &clock,
                             [](const Session &s) { return APIPushRegistrar::make(s); });
        awaitTask(push.update(session, true, std::nullopt));
        QCOMPARE(system->registerCalls, 1);
        awaitTask(push.receiveToken(tokenBytes));
        QCOMPARE(push.status(), PushStatus::of(PushStatus::Kind::on));
        QVERIFY(store->load());

        // The server keeps registrations by device id, so the lookup also shows that it tied the
        // seat token to the right device.
        const QJsonObject registered
            = server.state().payload(QStringLiteral("push-registrations")).value(deviceId).toObject();
        // Client and server must hash the same text, the lowercase hex, for their fingerprints to
        // agree.
        QCOMPARE(registered.value("fingerprint").toString(), sha256Hex(hexOf(tokenBytes)));
        QCOMPARE(registered.value("env").toString(), QStringLiteral("sandbox"));
        const auto log = server.requestLog();
        // Searches the whole log, so other requests do not matter. The entry has to carry a bearer
        // token and end in 200.
        QVERIFY(std::any_of(log.begin(), log.end(), [](const StandinServer::LogEntry &entry) {
            return entry.path == QLatin1String("/api/dash/apns-register") && entry.bearer && entry.status == 200;
        }));
    }

    void standinRefusals()
    {
        ManualClock clock;
        StandinServer server(&clock);
        QVERIFY(server.listen());
        const QString seatToken = server.state().seededSeatToken();
        Session session{seatToken, "c", "", "", "UTC", "dev", server.baseUrl().toString()};
        const auto registrar = APIPushRegistrar::make(session);
        QVERIFY(registrar);

        // Calls the registrar directly, past the coordinator's own token check, so that the
        // refusal comes from the server.
        auto refused = awaitTask(registrar->registerToken(QStringLiteral("ABC"), PushEnvironment::production));
        QVERIFY(!refused);
        QCOMPARE(refused.error().kind(), APIError::Kind::Rejected);
        QCOMPARE(refused.error().reason(), QStringLiteral("bad-token"));
        QCOMPARE(PushProblems::from(refused.error()), PushProblem::refused);

        // The token sent next is well formed, so the refusal can only be about the seat.
        session.token = QStringLiteral("d1.not.a.seat");
        auto stranger
            = awaitTask(APIPushRegistrar::make(session)->registerToken(tokenHex, PushEnvironment::production));
        QVERIFY(!stranger);
        QCOMPARE(stranger.error().kind(), APIError::Kind::Unauthorized);

        // make returns null for a base address it cannot use, and callers have to check for that.
        // The second address has a host but no scheme and is turned down as well.
        session.baseURL = QStringLiteral("not a url");
        QVERIFY(!APIPushRegistrar::make(session));
        session.baseURL = QStringLiteral("//no-scheme.example");
        QVERIFY(!APIPushRegistrar::make(session));
    }
};

VEZARU_TEST_MAIN(TestPushCoordinator)
#include "tst_pushcoordinator.moc"
