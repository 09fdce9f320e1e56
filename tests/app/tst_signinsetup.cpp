#include "PersonRoutes.h"
#include "SignInRoutes.h"
#include "StandinServer.h"
#include "StandinWire.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/signin/SignInArea.h"
#include "base/Clock.h"
#include "base/OneShot.h"
#include "fakes/MemorySecretStore.h"
#include "session/BrowserSignIn.h"
#include "session/FirstRun.h"
#include "session/LivePersonService.h"
#include "session/NativeSignIn.h"
#include "session/SeatPoller.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

// A signed-in session of the client; the names do not matter here.
Session sessionFor(const QString &client)
{
    Session session;
    session.token = QStringLiteral("t-1");
    session.client = client;
    return session;
}

const QString email = QStringLiteral("ada@vezaru.example");
const QString password = QStringLiteral("correct horse");

// A task that ends when the gate is set. It holds its own copy, so giving `wired` a new gate later
// doesn't affect a task already waiting.
QCoro::Task<> after(OneShot<bool> gate)
{
    co_await gate;
}

QCoro::Task<bool> taken()
{
    co_return true;
}

} // namespace

// The sign-in area on its setup alone, without the application model: the
// stand-in's services, and hooks that stand for the root's session, lock,
// link handling, toast and navigation.
class TestSignInSetup : public QObject
{
    Q_OBJECT

    using Gate = SignInArea::Gate;
    using Stage = SignInArea::Stage;
    using State = SignInArea::State;

    // The area is given bare pointers to the clock and the settings, so both have to outlive it.
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<StandinServer> server;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QSettings> defaults;
    std::unique_ptr<SignInArea> area;
    // The root's side: what it holds, and what the area handed it or asked of it.
    std::optional<Session> session;
    bool locked = false;
    bool launching = false;
    bool fake = false;
    OneShot<bool> wired; // the root's wiring of a handed session finishes when set
    // The second of each pair is the person token, which is absent when the sign-in came by a
    // mailed link.
    QList<std::pair<Session, std::optional<QString>>> started;
    QList<QUrl> links;
    QList<QUrl> opened;
    QStringList toasts;
    int firstRunsDone = 0;
    QList<std::optional<QString>> said;

    // The hooks read the fields when they are called, not when they are set, so a test can change
    // a field after `init` has built the area.
    void build()
    {
        SignInArea::Setup setup;
        setup.platform = QStringLiteral("macos");
        setup.deviceName = [] { return QStringLiteral("Studio Mac"); };
        setup.baseURL = server->baseUrl();
        setup.personBaseURL = NativeSignIn::webBaseFor(server->baseUrl());
        setup.clock = clock.get();
        setup.defaults = defaults.get();
        setup.secrets = std::make_shared<MemorySecretStore>();
        setup.personService = std::make_shared<LivePersonService>(setup.personBaseURL, setup.baseURL);
        setup.opener = [this](const QUrl &url) {
            opened << url;
            return true;
        };
        setup.fakeBackend = [this] { return fake; };
        setup.session = [this] { return session; };
        setup.locked = [this] { return locked; };
        setup.launching = [this] { return launching; };
        setup.startSession = [this](Session handed, std::optional<QString> personToken) {
            // The root wires the session at once; saving it takes longer.
            started.append({handed, personToken});
            session = handed;
            // The area reads the session through a hook and can't see the field change, so the
            // root has to signal it. The field is set first, so whoever reacts to the signal reads
            // the new session.
            Q_EMIT area->sessionChanged();
            return after(wired);
        };
        setup.openLink = [this](QUrl url) {
            links << url;
            return taken();
        };
        setup.toast = [this](const QString &text) { toasts << text; };
        setup.firstRunDone = [this] { ++firstRunsDone; };
        setup.sayFirst = [this](std::optional<QString> message) {
            said << message;
            // Waits on the same gate as a hand-over, so a first message is held up too while
            // `wired` is unset.
            return after(wired);
        };
        area = std::make_unique<SignInArea>(std::move(setup));
    }

    // Moves the clock past each seat-status wait until `done` holds.
    template <typename Test> bool advanceSeatUntil(Test done)
    {
        for (int pass = 0; pass < 20; ++pass) {
            // Lets the area reach its next sleep before the clock moves. Time that passes before
            // the sleep begins would not count towards it.
            if (!settleUntil([&] { return done() || clock->pendingSleeps() > 0; }))
                return false;
            if (done())
                return true;
            advanceSettled(*clock, SeatPoller::defaultInterval);
        }
        // The last pass moves the clock without looking again, so the result is checked once more
        // here.
        return done();
    }

private Q_SLOTS:
    void init()
    {
        // The clock comes first because the server is built on it, and `build()` comes last
        // because it needs the server's address, the clock and the settings.
        clock = std::make_unique<ManualClock>();
        server = std::make_unique<StandinServer>(clock.get());
        QVERIFY(server->listen());
        dir = std::make_unique<QTemporaryDir>();
        // A file in a new temporary directory, so an intro marked as seen in one test is unknown
        // to the next and the user's own settings stay untouched.
        defaults = std::make_unique<QSettings>(dir->filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        session.reset();
        locked = launching = fake = false;
        wired = OneShot<bool>();
        // Set from the start, so a hand-over finishes at once unless the test puts in an unset
        // gate.
        wired.set(true);
        started.clear();
        links.clear();
        opened.clear();
        toasts.clear();
        firstRunsDone = 0;
        said.clear();
        build();
    }
    void cleanup()
    {
        // The area goes before the server it talks to.
        area.reset();
        server.reset();
    }

    void aPasswordSignInHandsTheSeatToTheRoot_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("handed");
        QTest::addColumn<QString>("notice");
        QTest::newRow("right") << password << true << "";
        QTest::newRow("wrong") << "wrong horse" << false << "Email or password is wrong.";
        QTest::newRow("empty") << "" << false << "Enter your password.";
    }
    void aPasswordSignInHandsTheSeatToTheRoot()
    {
        QFETCH(QString, typed);
        QFETCH(bool, handed);
        QFETCH(QString, notice);
        awaitTask(area->passwordSignIn(email, typed));
        QCOMPARE(started.size(), handed ? 1 : 0);
        QCOMPARE(area->notice(), notice);
        QCOMPARE(area->signedIn(), handed);
        // A refused password must leave the area idle and ready for another try, with nothing
        // handed over.
        if (!handed) {
            QCOMPARE(area->state(), State::Idle);
            return;
        }
        QVERIFY(!started.first().first.token.isEmpty());
        QCOMPARE(area->gate(), Gate::SignedIn);
        // The request is over once the root says the session is wired.
        QCOMPARE(area->state(), State::Sending);
        // The root's own call ends the request. The sign-in task is already over here, yet the
        // state stayed Sending until now.
        area->sessionWired();
        QCOMPARE(area->state(), State::Idle);
        QVERIFY(!area->busy());
    }

    void theFirstRunEndsWithItsSeatHandedOverOnce()
    {
        PersonRoutes::setSeatless(*server, 3);
        server->scriptReply("/auth/login", 200, PersonRoutes::personOnlyReply(*server));
        awaitTask(area->passwordSignIn(email, password));
        // A person without a seat has no session yet, so nothing may reach the root before the
        // first run ends.
        QVERIFY(started.isEmpty());
        QCOMPARE(area->gate(), Gate::FirstRun);
        QVERIFY(advanceSeatUntil([&] { return area->stage() == Stage::Intro; }));

        // The root takes its time wiring: a second tap meanwhile hands nothing more.
        wired = OneShot<bool>();
        auto first = area->completeFirstRun();
        auto second = area->completeFirstRun();
        // The second call must end on its own while the gate is still unset. If it waited for the
        // wiring too, this line would not get past.
        awaitTask(second);
        QCOMPARE(started.size(), 1);
        // The first run counts as done only after the wiring, not at the hand-over.
        QCOMPARE(firstRunsDone, 0);
        wired.set(true);
        awaitTask(first);
        QCOMPARE(started.size(), 1);
        // Unlike a link's hand-over, this one brings the person token along.
        QVERIFY(started.first().second.has_value());
        QVERIFY(!started.first().second->isEmpty());
        QCOMPARE(area->stage(), Stage::None);
        QCOMPARE(firstRunsDone, 1);
        QVERIFY(defaults->value(SignInArea::introSeenKey).toBool());
        // The owed greeting is stored under the session's client, which ties it to this sign-in
        // and not to whoever comes next.
        QCOMPARE(defaults->value(SignInArea::firstGreetingKey).toString(), started.first().first.client);

        // The greeting is owed to this session; the choice goes to the root's conversation.
        QVERIFY(area->firstGreetingPending());
        const QList<FirstRun::Choice> choices = FirstRun::choices();
        area->chooseGreeting(int(choices.size()) - 1);
        QVERIFY(settleUntil([&] { return !said.isEmpty(); }));
        QCOMPARE(said, QList<std::optional<QString>>{choices.last().message});
        QVERIFY(!area->firstGreetingPending());
        QVERIFY(!defaults->contains(SignInArea::firstGreetingKey));
    }

    void aFirstRunWhoseSessionWentAtOnceOwesNoGreeting()
    {
        PersonRoutes::setSeatless(*server, 3);
        server->scriptReply("/auth/login", 200, PersonRoutes::personOnlyReply(*server));
        awaitTask(area->passwordSignIn(email, password));
        QVERIFY(advanceSeatUntil([&] { return area->stage() == Stage::Intro; }));
        wired = OneShot<bool>();
        auto finishing = area->completeFirstRun();
        // Signed out while the root wired the session.
        session.reset();
        wired.set(true);
        awaitTask(finishing);
        QCOMPARE(started.size(), 1);
        QVERIFY(!area->firstGreetingPending());
        QCOMPARE(firstRunsDone, 0);
    }

    void theGateFollowsTheRootAndTheFirstRun_data()
    {
        QTest::addColumn<bool>("launchingNow");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("lockedNow");
        QTest::addColumn<bool>("firstRun");
        QTest::addColumn<int>("gate");
        // Launching wins over a first run that is already set.
        QTest::newRow("launching") << true << false << false << true << int(Gate::Launching);
        QTest::newRow("signed out") << false << false << false << false << int(Gate::SignIn);
        QTest::newRow("first run") << false << false << false << true << int(Gate::FirstRun);
        QTest::newRow("signed in") << false << true << false << false << int(Gate::SignedIn);
        QTest::newRow("locked") << false << true << true << false << int(Gate::Locked);
        // The lock matters only with a session behind it. Without one the gate is the sign-in
        // page.
        QTest::newRow("locked out signs in") << false << false << true << false << int(Gate::SignIn);
    }
    void theGateFollowsTheRootAndTheFirstRun()
    {
        QFETCH(bool, launchingNow);
        QFETCH(bool, signedIn);
        QFETCH(bool, lockedNow);
        QFETCH(bool, firstRun);
        QFETCH(int, gate);
        launching = launchingNow;
        locked = lockedNow;
        if (signedIn)
            session = sessionFor(QStringLiteral("c-ada"));
        QSignalSpy changes(area.get(), &SignInArea::gateChanged);
        if (firstRun)
            area->setFirstRun(FirstRunStage::settingUp());
        // Only the first run is the area's own and signals by itself. The plain fields change
        // silently, so the other rows expect no signal.
        QCOMPARE(changes.size(), firstRun ? 1 : 0);
        QCOMPARE(int(area->gate()), gate);
    }

    void aHeldLinkWaitsForTheUnlockAndGoesWithAReset()
    {
        awaitTask(area->requestLink(email));
        const auto mailed = SignInRoutes::lastMailedLink(*server);
        QVERIFY(mailed);
        // Someone else's session, so the link can't simply be redeemed: opening it must give
        // `AskFirst`.
        session = sessionFor(QStringLiteral("c-other"));
        locked = true;
        const auto opening = SignInLink::open(QUrl(*mailed), true);
        QVERIFY(opening);
        QCOMPARE(opening->action, SignInLink::Opening::Action::AskFirst);
        awaitTask(area->takeLink(*opening));
        QVERIFY(area->hasHeldLink());

        // A link never opens the lock.
        awaitTask(area->redeemHeldLink());
        QVERIFY(area->hasHeldLink());
        QCOMPARE(countRequests(*server, "/auth/device"), 0);

        locked = false;
        awaitTask(area->redeemHeldLink());
        QVERIFY(!area->hasHeldLink());
        QCOMPARE(started.size(), 1);
        // A mailed link hands over a session without a person token.
        QCOMPARE(started.first().second, std::nullopt);
        QVERIFY(!area->isRedeeming());

        // The same link again is done with.
        awaitTask(area->takeLink(*opening));
        QVERIFY(!area->hasHeldLink());
        // Still the one request from before: a code that was redeemed is neither held nor asked
        // about again.
        QCOMPARE(countRequests(*server, "/auth/device"), 1);

        // A reset takes a held link, the first run and the owed greeting.
        awaitTask(area->takeLink({SignInLink::Opening::Action::AskFirst, QString(64, u'c')}));
        area->setFirstRun(FirstRunStage::settingUp());
        area->setFirstGreetingPending(true);
        // The flag and the stored client are both set by hand, so the checks below show that the
        // reset clears each of them.
        defaults->setValue(SignInArea::firstGreetingKey, QStringLiteral("c-other"));
        area->reset();
        QVERIFY(!area->hasHeldLink());
        QVERIFY(!area->inFirstRun());
        QVERIFY(!area->firstGreetingPending());
        QVERIFY(!defaults->contains(SignInArea::firstGreetingKey));
    }

    void aFailedLinkIsToldWhereThePersonIs_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed out: the page's notice") << false;
        QTest::newRow("signed in: a toast") << true;
    }
    void aFailedLinkIsToldWhereThePersonIs()
    {
        QFETCH(bool, signedIn);
        if (signedIn)
            session = sessionFor(QStringLiteral("c-ada"));
        // The server mailed no such code, so redeeming it has to fail.
        awaitTask(area->takeLink({SignInLink::Opening::Action::Redeem, QString(64, u'd')}));
        QVERIFY(started.isEmpty());
        QVERIFY(!area->isRedeeming());
        QCOMPARE(toasts.size(), signedIn ? 1 : 0);
        QCOMPARE(area->hasNotice(), !signedIn);
        // The message must be in the place that fits: the toast when signed in, the page's notice
        // when not. The two checks above make sure it isn't in both.
        QVERIFY(!(signedIn ? toasts.value(0) : area->notice()).isEmpty());
    }

    void theFakeServicesAnswerTheBrowserThroughTheRootsLinks()
    {
        // Works after `build()` because the hook reads the field when asked.
        fake = true;
        awaitTask(area->beginBrowserSignIn());
        QCOMPARE(area->browser(), SignInArea::Browser::Waiting);
        // With the fake services no page is opened; the answer comes back through `openLink`
        // instead.
        QVERIFY(opened.isEmpty());
        QVERIFY(area->browserFlow()->pending());
        // Kept before the clock moves, to compare with the answer. The callback must carry the
        // state of the sign-in that is waiting.
        const QString state = area->browserFlow()->pending()->state;
        advanceSettled(*clock, 4.1);
        QVERIFY(settleUntil([&] { return !links.isEmpty(); }));
        const auto callback = NativeSignIn::Callback::parse(links.first());
        QVERIFY(callback);
        QCOMPARE(QUrlQuery(links.first()).queryItemValue(QStringLiteral("state")), state);

        // Cancelled, the browser's answer would find nothing waiting.
        links.clear();
        awaitTask(area->beginBrowserSignIn());
        awaitTask(area->endBrowserSignIn());
        QCOMPARE(area->browser(), SignInArea::Browser::Off);
        advanceSettled(*clock, 4.1);
        // The clock moved as far as it did for the first answer, so a link would have shown up by
        // now. The wait is meant to run out.
        QVERIFY(!settleUntil([&] { return !links.isEmpty(); }, 300));
    }
};

VEZARU_TEST_MAIN(TestSignInSetup)
#include "tst_signinsetup.moc"
